// The power kinds every other part branches on, type by type, with and without the traits that change them.
#include <gtest/gtest.h>

#include "game/core/enum_names.h"
#include "game/powers/power_classes.h"

namespace popfall {
namespace {

struct KindRow {
  PowerUpTypes type;
  bool generic, blackHole, rainbow, cutThrough, ricochet;
  int ricochetCount;
  bool changeColor, twoBall, threeBall;
};

// Emberjolt is the one that counts bounces (9) without being a ricochet.
constexpr KindRow ROWS[] = {
    // type                      gen    bh     rain   cut    rico   n  col    two    three
    {PowerUpTypes::NONE,         false, false, false, false, false, 0, false, false, false},
    {PowerUpTypes::BlackHole,    true,  true,  false, false, false, 0, false, false, false},
    {PowerUpTypes::Rainbow,      true,  false, true,  false, false, 0, false, false, false},
    {PowerUpTypes::LineExtender, true,  false, false, false, false, 0, false, false, false},
    {PowerUpTypes::GatlingGun,   true,  false, false, false, false, 0, false, false, false},
    {PowerUpTypes::Pomble,       false, false, false, true,  true,  3, false, true,  false},
    {PowerUpTypes::Fennick,      false, false, false, false, false, 0, false, false, false},
    {PowerUpTypes::Tavik,        false, false, false, false, false, 0, false, false, false},
    {PowerUpTypes::Nyxa,         false, false, false, false, false, 0, false, false, false},
    {PowerUpTypes::Wildkin,      false, false, false, false, false, 0, true,  false, false},
    {PowerUpTypes::Ostrel,       false, false, false, true,  true,  6, false, false, false},
    {PowerUpTypes::Vorra,        false, false, false, true,  false, 0, false, false, false},
    {PowerUpTypes::Emberjolt,    false, false, false, true,  false, 9, false, true,  false},
    {PowerUpTypes::Shardcrown,   false, false, false, false, false, 0, false, false, false},
    {PowerUpTypes::Brakk,        false, false, false, false, false, 0, false, false, false},
    {PowerUpTypes::Mireth,       false, false, false, false, false, 0, false, false, false},
    {PowerUpTypes::Grumbletrio,  false, false, false, true,  true,  9, false, false, true},
    {PowerUpTypes::Bolund,       false, false, true,  false, false, 0, false, false, false},
    {PowerUpTypes::Sparkmane,    false, false, true,  false, false, 0, false, false, false},
};

TEST(PowerClasses, EveryTypeAnswersItsRow) {
  for (const KindRow& row : ROWS) {
    SCOPED_TRACE(ToString(row.type));
    const PowerUpTypes t = row.type;
    EXPECT_EQ(IsGenericPowerup(t), row.generic);
    EXPECT_EQ(IsBlackHolePowerup(t), row.blackHole);
    EXPECT_EQ(IsRainbowPowerup(t), row.rainbow);
    EXPECT_EQ(IsCutThroughPowerup(t), row.cutThrough);
    EXPECT_EQ(IsRicochetEffect(t), row.ricochet);
    EXPECT_EQ(GetRicochetEffectCount(t), row.ricochetCount);
    EXPECT_EQ(IsChangeColorPowerUp(t), row.changeColor);
    EXPECT_EQ(IsTwoBallPowerup(t), row.twoBall);
    EXPECT_EQ(IsThreeBallPowerup(t), row.threeBall);
    // Only the gatling gun stands still while aiming; only the line extender keeps its colour art.
    EXPECT_EQ(IsGatlingPowerup(t) && IsStaticWhileAiming(t), t == PowerUpTypes::GatlingGun);
    EXPECT_EQ(IsStaticWhileAiming(t), t == PowerUpTypes::GatlingGun);
    EXPECT_EQ(IsSpritelessPowerUp(t), t == PowerUpTypes::LineExtender);
    EXPECT_EQ(IsLineExtender(t), t == PowerUpTypes::LineExtender);
  }
}

// The traits widen two tests for the shot they are asked about, never the bare type.
TEST(PowerClasses, TraitsWidenLineExtenderAndTwoBallRainbow) {
  const PowerTraitsHeld none{};
  const PowerTraitsHeld extender{.lineExtenderBonus = true};
  const PowerTraitsHeld rainbow{.rainbowBonus = true};
  for (const KindRow& row : ROWS) {
    SCOPED_TRACE(ToString(row.type));
    EXPECT_EQ(IsLineExtender(row.type, none), row.type == PowerUpTypes::LineExtender);
    EXPECT_TRUE(IsLineExtender(row.type, extender));
    EXPECT_EQ(IsTwoBallPowerup(row.type, none), row.twoBall);
    EXPECT_EQ(IsTwoBallPowerup(row.type, rainbow), row.twoBall || row.type == PowerUpTypes::Rainbow);
  }
  // A value no table row names (a damaged recording) is no power at all.
  const auto stray = static_cast<PowerUpTypes>(40);
  EXPECT_FALSE(IsRainbowPowerup(stray) || IsCutThroughPowerup(stray) || IsGenericPowerup(stray));
  EXPECT_EQ(GetRicochetEffectCount(stray), 0);
}

}  // namespace
}  // namespace popfall
