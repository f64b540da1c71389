// Buying power-ups through the purchase popups (BuyBlackhole, BuyRainbow,
// BuyVolley): the offer, the yes/no confirmation with the price, and the one
// payment through the power-up manager. The store and the round's power-up
// buttons both open them here.
#pragma once

#include <functional>
#include <optional>

#include "game/core/round_types.h"
#include "game/ui/popup_message_base.h"

namespace engine {
class Engine;
}

namespace popfall {

// The popup id of a power-up's offer; None for what has no purchase popup (the line extender).
PopupIDs PurchasePopupId(PowerUpTypes type);

// The offer of a power-up, or none: nothing is for sale of that type, or the
// round's start countdown is still running. Its confirm opens the yes/no
// confirmation; `closed` runs once when the purchase ends, bought or not.
std::optional<PopupInfo> GetRequiredPopup(engine::Engine& engine, PowerUpTypes type, std::function<void()> closed = {});

// Queues the offer; false (and nothing else happens) when there is none.
bool ShowBuyPopup(engine::Engine& engine, PowerUpTypes type, std::function<void()> closed = {});

// From a round's power-up button: the round pauses only when an offer is shown,
// and resumes with the one-second countdown when the purchase ends.
bool OpenPurchasePopupInRound(engine::Engine& engine, PowerUpTypes type);

}  // namespace popfall
