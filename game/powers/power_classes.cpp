// The power kinds as one table: a row per type, a column per test, the look and the landing.
#include "game/powers/power_classes.h"

#include <array>

namespace popfall {
namespace {

// Answers what a power type is by looking it up in one constant table, indexed by the type's
// numeric value. KindOf is the gate to that table: it maps values past the end to the row for no
// power, and most of the tests below simply return one field of the row it finds. A few answers
// depend on more than the row: the skin on the bubble's colour, and the line extender, two-bubble
// and flying-line tests on the traits held. A new type needs a row at the position of its value,
// or the build stops.
struct PowerKind {
  PowerUpTypes type;
  PowerUpSkins skin = PowerUpSkins::NONE;
  bool generic = false;  // from the inventory
  bool matchesAny = false;
  bool rainbow = false;
  bool cutThrough = false;
  bool ricochet = false;
  int ricochetCount = 0;
  bool changeColor = false;
  bool twoBall = false;
  bool threeBall = false;
  AbilityLandingRule landing{};
};

using T = PowerUpTypes;
using S = PowerUpSkins;
using L = AbilityShape;

// Types 1-4 are the purchasable power-ups; the rest are the characters' abilities.
constexpr std::array<PowerKind, 19> KINDS = {{
    {.type = T::NONE},
    {.type = T::BlackHole, .skin = S::BlackHole, .generic = true},
    {.type = T::Rainbow, .skin = S::Rainbow, .generic = true, .matchesAny = true, .rainbow = true},
    {.type = T::LineExtender, .generic = true},  // its skin follows the bubble's colour
    {.type = T::GatlingGun, .skin = S::Rainbow, .generic = true, .matchesAny = true},
    {.type = T::Pomble, .skin = S::Blue, .matchesAny = true, .cutThrough = true, .ricochet = true, .ricochetCount = 3,
     .twoBall = true},
    {.type = T::Fennick, .skin = S::Red, .matchesAny = true, .landing = {L::Columns, 1}},
    {.type = T::Tavik, .skin = S::Purple, .matchesAny = true, .landing = {L::RowsAbove, 1}},
    {.type = T::Nyxa, .skin = S::Purple, .matchesAny = true, .landing = {L::RowsAbove, 5}},
    {.type = T::Wildkin, .skin = S::Red, .matchesAny = true, .changeColor = true, .landing = {L::Recolour, 4}},
    {.type = T::Ostrel, .skin = S::Yellow, .matchesAny = true, .cutThrough = true, .ricochet = true, .ricochetCount = 6},
    {.type = T::Vorra, .skin = S::Red, .matchesAny = true, .cutThrough = true},
    {.type = T::Emberjolt, .skin = S::Red, .matchesAny = true, .cutThrough = true, .ricochetCount = 9, .twoBall = true},
    {.type = T::Shardcrown, .skin = S::Red, .matchesAny = true, .landing = {L::Columns, 2}},
    {.type = T::Brakk, .skin = S::Purple, .matchesAny = true, .landing = {L::Rings, 3}},
    {.type = T::Mireth, .skin = S::Purple, .matchesAny = true, .landing = {L::Rings, 2}},
    {.type = T::Grumbletrio, .skin = S::Red, .matchesAny = true, .cutThrough = true, .ricochet = true,
     .ricochetCount = 9, .threeBall = true},
    {.type = T::Bolund, .skin = S::Red, .matchesAny = true, .rainbow = true},
    {.type = T::Sparkmane, .skin = S::Red, .matchesAny = true, .rainbow = true},
}};
// KindOf indexes by value without comparing the type field, so a row out of place would quietly
// give one power another's behaviour. This stops the build instead.
static_assert(
    [] {
      for (std::size_t i = 0; i < KINDS.size(); ++i)
        if (static_cast<std::size_t>(KINDS[i].type) != i) return false;
      return true;
    }(),
    "one row per power type, in the order of their values");

// A value outside the enumeration (a damaged recording, a cast) is no power at all.
const PowerKind& KindOf(PowerUpTypes type) {
  // A negative value wraps to a huge index in this cast, so the single upper-bound test below
  // catches it too.
  const auto index = static_cast<std::size_t>(type);
  return index < KINDS.size() ? KINDS[index] : KINDS[0];
}

}  // namespace

AbilityLandingRule LandingRuleOf(PowerUpTypes type) { return KindOf(type).landing; }

PowerUpSkins SkinOf(PowerUpTypes type, BallColors bubbleColor) {
  // The line extender's row carries no skin, so its look must come from the colour here; every
  // other type ignores bubbleColor.
  if (type != PowerUpTypes::LineExtender) return KindOf(type).skin;
  switch (bubbleColor) {
    case BallColors::Red: return PowerUpSkins::Red;
    case BallColors::Yellow: return PowerUpSkins::Yellow;
    case BallColors::Green: return PowerUpSkins::Green;
    case BallColors::Blue: return PowerUpSkins::Blue;
    case BallColors::Purple: return PowerUpSkins::Purple;
    case BallColors::Pink: return PowerUpSkins::Orange;
    // Colours without a matching skin, BallColors::NONE among them, end up with no skin.
    default: return PowerUpSkins::NONE;
  }
}

bool IsGenericPowerup(PowerUpTypes type) { return KindOf(type).generic; }
bool IsBlackHolePowerup(PowerUpTypes type) { return type == PowerUpTypes::BlackHole; }
bool IsLineExtender(PowerUpTypes type) { return type == PowerUpTypes::LineExtender; }
// The trait alone is enough, so this is true even for PowerUpTypes::NONE; use the one-argument
// form to ask whether the bubble really carries the power.
bool IsLineExtender(PowerUpTypes type, const PowerTraitsHeld& traits) {
  return traits.lineExtenderBonus || IsLineExtender(type);
}
bool IsGatlingPowerup(PowerUpTypes type) { return type == PowerUpTypes::GatlingGun; }
bool IsStaticWhileAiming(PowerUpTypes type) { return IsGatlingPowerup(type); }
bool IsRainbowPowerup(PowerUpTypes type) { return KindOf(type).rainbow; }
bool IsSpritelessPowerUp(PowerUpTypes type) { return IsLineExtender(type); }
bool IsCutThroughPowerup(PowerUpTypes type) { return KindOf(type).cutThrough; }
bool IsRicochetEffect(PowerUpTypes type) { return KindOf(type).ricochet; }
// Read from its own column, independent of the ricochet flag: Emberjolt answers 9 here while
// IsRicochetEffect is false for it. Callers should not infer one from the other.
int GetRicochetEffectCount(PowerUpTypes type) { return KindOf(type).ricochetCount; }
bool IsChangeColorPowerUp(PowerUpTypes type) { return KindOf(type).changeColor; }
bool IsTwoBallPowerup(PowerUpTypes type) { return KindOf(type).twoBall; }
// The trait widens only the Rainbow type itself. Bolund and Sparkmane also pass IsRainbowPowerup
// but stay single bubbles, which is why the type is compared here instead of the flag.
bool IsTwoBallPowerup(PowerUpTypes type, const PowerTraitsHeld& traits) {
  return IsTwoBallPowerup(type) || (traits.rainbowBonus && type == PowerUpTypes::Rainbow);
}
bool IsThreeBallPowerup(PowerUpTypes type) { return KindOf(type).threeBall; }
bool MatchesAnyColour(PowerUpTypes type) { return KindOf(type).matchesAny; }

std::array<bool, 3> FlyingLines(PowerUpTypes type, const PowerTraitsHeld& traits) {
  if (IsGatlingPowerup(type)) return {false, false, false};
  const bool two = IsTwoBallPowerup(type, traits), fan = two || IsThreeBallPowerup(type);
  return {!two, fan, fan};
}

bool IsAbility(PowerUpTypes type) {
  const auto index = static_cast<std::size_t>(type);
  // Both range tests matter: the row for NONE is not generic either, so without them NONE, and
  // through KindOf any value out of range, would count as an ability.
  return index > 0 && index < KINDS.size() && !KINDS[index].generic;
}

}  // namespace popfall
