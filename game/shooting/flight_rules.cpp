// The flight rules of a shot carrying a power, from the power classes.
#include "game/shooting/flight_rules.h"

#include "game/powers/power_classes.h"

namespace popfall {

FlightRules FlightRulesFor(PowerUpTypes power) {
  FlightRules rules;
  rules.bounceWalls = !IsGatlingPowerup(power);
  rules.cutThrough = IsCutThroughPowerup(power);
  rules.ricochetLimit = IsRicochetEffect(power) ? GetRicochetEffectCount(power) : 0;
  rules.popsWhatItHits = IsGatlingPowerup(power);
  return rules;
}

}  // namespace popfall
