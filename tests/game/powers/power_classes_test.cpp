// The power kinds every other part branches on, type by type, with and without the traits that change them.
#include <gtest/gtest.h>

#include <utility>

#include "game/core/enum_names.h"
#include "game/powers/power_classes.h"

namespace popfall {
namespace {

struct KindRow {
  PowerUpTypes type;
  bool generic, blackHole, rainbow, cutThrough, ricochet;
  int ricochetCount;
  bool changeColor, twoBall, threeBall, matchesAny;
  PowerUpSkins skin;  // the line extender's: for a red bubble
  AbilityShape landing;
  int reach;
};

using S = PowerUpSkins;
using L = AbilityShape;

// Emberjolt is the one that counts bounces (9) without being a ricochet.
constexpr KindRow ROWS[] = {
    // type                      gen    bh     rain   cut    rico   n  col    two    three  any    skin          landing      reach
    {PowerUpTypes::NONE,         false, false, false, false, false, 0, false, false, false, false, S::NONE,      L::None,      0},
    {PowerUpTypes::BlackHole,    true,  true,  false, false, false, 0, false, false, false, false, S::BlackHole, L::None,      0},
    {PowerUpTypes::Rainbow,      true,  false, true,  false, false, 0, false, false, false, true,  S::Rainbow,   L::None,      0},
    {PowerUpTypes::LineExtender, true,  false, false, false, false, 0, false, false, false, false, S::Red,       L::None,      0},
    {PowerUpTypes::GatlingGun,   true,  false, false, false, false, 0, false, false, false, true,  S::Rainbow,   L::None,      0},
    {PowerUpTypes::Pomble,       false, false, false, true,  true,  3, false, true,  false, true,  S::Blue,      L::None,      0},
    {PowerUpTypes::Fennick,      false, false, false, false, false, 0, false, false, false, true,  S::Red,       L::Columns,   1},
    {PowerUpTypes::Tavik,        false, false, false, false, false, 0, false, false, false, true,  S::Purple,    L::RowsAbove, 1},
    {PowerUpTypes::Nyxa,         false, false, false, false, false, 0, false, false, false, true,  S::Purple,    L::RowsAbove, 5},
    {PowerUpTypes::Wildkin,      false, false, false, false, false, 0, true,  false, false, true,  S::Red,       L::Recolour,  4},
    {PowerUpTypes::Ostrel,       false, false, false, true,  true,  6, false, false, false, true,  S::Yellow,    L::None,      0},
    {PowerUpTypes::Vorra,        false, false, false, true,  false, 0, false, false, false, true,  S::Red,       L::None,      0},
    {PowerUpTypes::Emberjolt,    false, false, false, true,  false, 9, false, true,  false, true,  S::Red,       L::None,      0},
    {PowerUpTypes::Shardcrown,   false, false, false, false, false, 0, false, false, false, true,  S::Red,       L::Columns,   2},
    {PowerUpTypes::Brakk,        false, false, false, false, false, 0, false, false, false, true,  S::Purple,    L::Rings,     3},
    {PowerUpTypes::Mireth,       false, false, false, false, false, 0, false, false, false, true,  S::Purple,    L::Rings,     2},
    {PowerUpTypes::Grumbletrio,  false, false, false, true,  true,  9, false, false, true,  true,  S::Red,       L::None,      0},
    {PowerUpTypes::Bolund,       false, false, true,  false, false, 0, false, false, false, true,  S::Red,       L::None,      0},
    {PowerUpTypes::Sparkmane,    false, false, true,  false, false, 0, false, false, false, true,  S::Red,       L::None,      0},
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
    EXPECT_EQ(MatchesAnyColour(t), row.matchesAny);
    EXPECT_EQ(SkinOf(t, BallColors::Red), row.skin);
    EXPECT_EQ(LandingRuleOf(t).shape, row.landing);
    EXPECT_EQ(LandingRuleOf(t).reach, row.reach);
    EXPECT_EQ(IsAbility(t), !row.generic && t != PowerUpTypes::NONE);
    // Only the gatling gun stands still while aiming; only the line extender keeps its colour art.
    EXPECT_EQ(IsGatlingPowerup(t) && IsStaticWhileAiming(t), t == PowerUpTypes::GatlingGun);
    EXPECT_EQ(IsStaticWhileAiming(t), t == PowerUpTypes::GatlingGun);
    EXPECT_EQ(IsSpritelessPowerUp(t), t == PowerUpTypes::LineExtender);
    EXPECT_EQ(IsLineExtender(t), t == PowerUpTypes::LineExtender);
  }
}

// Only the line extender's look follows its bubble: pink shows as orange, and
// a bubble of no plain colour has no skin.
TEST(PowerClasses, TheLineExtendersSkinFollowsItsBubblesColour) {
  const std::pair<BallColors, PowerUpSkins> cases[] = {
      {BallColors::Red, S::Red},       {BallColors::Yellow, S::Yellow}, {BallColors::Green, S::Green},
      {BallColors::Blue, S::Blue},     {BallColors::Purple, S::Purple}, {BallColors::Pink, S::Orange},
      {BallColors::Glitch, S::NONE},   {BallColors::NONE, S::NONE},
  };
  for (const auto& [colour, skin] : cases) {
    SCOPED_TRACE(ToString(colour));
    EXPECT_EQ(SkinOf(PowerUpTypes::LineExtender, colour), skin);
    EXPECT_EQ(SkinOf(PowerUpTypes::Brakk, colour), S::Purple) << "an ability's skin is its own";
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
  EXPECT_FALSE(IsAbility(stray) || MatchesAnyColour(stray));
  EXPECT_EQ(SkinOf(stray, BallColors::Red), S::NONE);
}

}  // namespace
}  // namespace popfall
