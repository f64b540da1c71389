// The ability meter's rules, apart from the shooter that counts and the HUD that shows them.
#include "game/powers/ability_meter.h"

#include <algorithm>

namespace popfall {

bool ChargesAbility(BallColors destroyed, BallColors characterColour, bool endOfRound) {
  return !endOfRound && characterColour != BallColors::NONE && destroyed == characterColour;
}

float AbilityMeterFill(int popped, int needed) {
  if (needed <= 0 || popped <= 0) return 0;
  return std::min(1.0f, static_cast<float>(popped) / static_cast<float>(needed));
}

bool AbilityReady(int popped, int needed) { return needed > 0 && popped >= needed; }

}  // namespace popfall
