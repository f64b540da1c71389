// What kind of power a bubble carries: the tests aiming, flight, matching and
// the abilities branch on, its look and its landing, answered from one table
// of power types. The power classes (game/powers/ball_pow.h) answer from it too.
#pragma once

#include <array>

#include "game/core/ball_types.h"
#include "game/core/round_types.h"

namespace popfall {

// The current character's traits that change a power's kind.
struct PowerTraitsHeld {
  bool lineExtenderBonus = false;  // every shot draws its whole path
  bool rainbowBonus = false;       // the rainbow flies as two bubbles
};

// How an ability acts where it lands.
enum class AbilityShape {
  None,       // acts in flight, or through the power-ups' own landing (the colour clearing)
  RowsAbove,  // the `reach` rows above the landing row
  Columns,    // the landing column and `reach` on each side, whole columns
  Rings,      // the landing cell and its neighbours `reach` steps out
  Recolour,   // the same rings, turned green instead of destroyed
};

struct AbilityLandingRule {
  AbilityShape shape = AbilityShape::None;
  int reach = 0;
};

AbilityLandingRule LandingRuleOf(PowerUpTypes type);

// The look of a power's bubble. The line extender's follows the bubble's
// colour (pink shows as orange); NONE for no power.
PowerUpSkins SkinOf(PowerUpTypes type, BallColors bubbleColor);

// The four that come from the inventory (types 1-4).
bool IsGenericPowerup(PowerUpTypes type);
bool IsBlackHolePowerup(PowerUpTypes type);
// By type: the line extender only. With the trait, every shot, powered or not.
bool IsLineExtender(PowerUpTypes type);
bool IsLineExtender(PowerUpTypes type, const PowerTraitsHeld& traits);
bool IsGatlingPowerup(PowerUpTypes type);
// The launcher's bubble does not lean with the pull.
bool IsStaticWhileAiming(PowerUpTypes type);
// Destroys every bubble of the colour it is aimed at.
bool IsRainbowPowerup(PowerUpTypes type);
// The bubble keeps its colour art.
bool IsSpritelessPowerUp(PowerUpTypes type);
bool IsCutThroughPowerup(PowerUpTypes type);
bool IsRicochetEffect(PowerUpTypes type);
// Bounces a ricochet or cut-through shot may make; 0 for the rest.
int GetRicochetEffectCount(PowerUpTypes type);
bool IsChangeColorPowerUp(PowerUpTypes type);
// By type: the two-bubble abilities. With the trait, the rainbow too.
bool IsTwoBallPowerup(PowerUpTypes type);
bool IsTwoBallPowerup(PowerUpTypes type, const PowerTraitsHeld& traits);
bool IsThreeBallPowerup(PowerUpTypes type);
// A shot carrying it matches any colour, and two make a match: every power but
// the black hole and the line extender.
bool MatchesAnyColour(PowerUpTypes type);

// The aim lines along which the bubbles of one shot fly: line 0 for every shot
// but a two-bubble one, lines 1 and 2 for two- and three-bubble shots; none for
// the gatling gun, which fires its own burst.
std::array<bool, 3> FlyingLines(PowerUpTypes type, const PowerTraitsHeld& traits);
// One of the characters' abilities (types 5-18).
bool IsAbility(PowerUpTypes type);

}  // namespace popfall
