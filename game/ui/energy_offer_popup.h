// The out-of-energy offer on screen: every place that finds the current
// character without energy (the endless start, a challenge start, a restart)
// opens it through here, so the offer and its popup are one rule.
#pragma once

#include <functional>

namespace popfall {

// Makes the offer for the current character and queues the NoEnergy popup:
// the price on the confirm button, greyed when the tokens are short. Confirm
// pays the refill in one transaction and, when it went through, runs
// `onRefilled` (the start the player asked for); while today's videos last, a
// second button plays one and a video watched to its end refills for free
// (then `onRefilled` too); cancel only closes the popup.
void ShowEnergyOffer(std::function<void()> onRefilled);

}  // namespace popfall
