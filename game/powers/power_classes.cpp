// The power kinds as one table: a row per type, a column per test.
#include "game/powers/power_classes.h"

#include <array>

namespace popfall {
namespace {

struct PowerKind {
  PowerUpTypes type;
  bool rainbow = false;
  bool cutThrough = false;
  bool ricochet = false;
  int ricochetCount = 0;
  bool changeColor = false;
  bool twoBall = false;
  bool threeBall = false;
};

// Types 1-4 are the purchasable power-ups; the rest are the characters' abilities.
constexpr std::array<PowerKind, 19> KINDS = {{
    {.type = PowerUpTypes::NONE},
    {.type = PowerUpTypes::BlackHole},
    {.type = PowerUpTypes::Rainbow, .rainbow = true},
    {.type = PowerUpTypes::LineExtender},
    {.type = PowerUpTypes::GatlingGun},
    {.type = PowerUpTypes::Pomble, .cutThrough = true, .ricochet = true, .ricochetCount = 3, .twoBall = true},
    {.type = PowerUpTypes::Fennick},
    {.type = PowerUpTypes::Tavik},
    {.type = PowerUpTypes::Nyxa},
    {.type = PowerUpTypes::Wildkin, .changeColor = true},
    {.type = PowerUpTypes::Ostrel, .cutThrough = true, .ricochet = true, .ricochetCount = 6},
    {.type = PowerUpTypes::Vorra, .cutThrough = true},
    {.type = PowerUpTypes::Emberjolt, .cutThrough = true, .ricochetCount = 9, .twoBall = true},
    {.type = PowerUpTypes::Shardcrown},
    {.type = PowerUpTypes::Brakk},
    {.type = PowerUpTypes::Mireth},
    {.type = PowerUpTypes::Grumbletrio, .cutThrough = true, .ricochet = true, .ricochetCount = 9, .threeBall = true},
    {.type = PowerUpTypes::Bolund, .rainbow = true},
    {.type = PowerUpTypes::Sparkmane, .rainbow = true},
}};
static_assert(
    [] {
      for (std::size_t i = 0; i < KINDS.size(); ++i)
        if (static_cast<std::size_t>(KINDS[i].type) != i) return false;
      return true;
    }(),
    "one row per power type, in the order of their values");

// A value outside the enumeration (a damaged recording, a cast) is no power at all.
const PowerKind& KindOf(PowerUpTypes type) {
  const auto index = static_cast<std::size_t>(type);
  return index < KINDS.size() ? KINDS[index] : KINDS[0];
}

}  // namespace

bool IsGenericPowerup(PowerUpTypes type) {
  return type == PowerUpTypes::BlackHole || type == PowerUpTypes::Rainbow || type == PowerUpTypes::LineExtender ||
         type == PowerUpTypes::GatlingGun;
}
bool IsBlackHolePowerup(PowerUpTypes type) { return type == PowerUpTypes::BlackHole; }
bool IsLineExtender(PowerUpTypes type) { return type == PowerUpTypes::LineExtender; }
bool IsLineExtender(PowerUpTypes type, const PowerTraitsHeld& traits) {
  return traits.lineExtenderBonus || IsLineExtender(type);
}
bool IsGatlingPowerup(PowerUpTypes type) { return type == PowerUpTypes::GatlingGun; }
bool IsStaticWhileAiming(PowerUpTypes type) { return IsGatlingPowerup(type); }
bool IsRainbowPowerup(PowerUpTypes type) { return KindOf(type).rainbow; }
bool IsSpritelessPowerUp(PowerUpTypes type) { return IsLineExtender(type); }
bool IsCutThroughPowerup(PowerUpTypes type) { return KindOf(type).cutThrough; }
bool IsRicochetEffect(PowerUpTypes type) { return KindOf(type).ricochet; }
int GetRicochetEffectCount(PowerUpTypes type) { return KindOf(type).ricochetCount; }
bool IsChangeColorPowerUp(PowerUpTypes type) { return KindOf(type).changeColor; }
bool IsTwoBallPowerup(PowerUpTypes type) { return KindOf(type).twoBall; }
bool IsTwoBallPowerup(PowerUpTypes type, const PowerTraitsHeld& traits) {
  return IsTwoBallPowerup(type) || (traits.rainbowBonus && type == PowerUpTypes::Rainbow);
}
bool IsThreeBallPowerup(PowerUpTypes type) { return KindOf(type).threeBall; }

std::array<bool, 3> FlyingLines(PowerUpTypes type, const PowerTraitsHeld& traits) {
  if (IsGatlingPowerup(type)) return {false, false, false};
  const bool two = IsTwoBallPowerup(type, traits), fan = two || IsThreeBallPowerup(type);
  return {!two, fan, fan};
}

bool IsAbility(PowerUpTypes type) {
  const auto index = static_cast<std::size_t>(type);
  return index > static_cast<std::size_t>(PowerUpTypes::GatlingGun) && index < KINDS.size();
}

}  // namespace popfall
