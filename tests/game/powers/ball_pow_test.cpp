// The power classes: one per power type, named after it, answering the table
// of power kinds, with the art paths of their bubbles.
#include <gtest/gtest.h>

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <typeinfo>

#include "game/core/enum_names.h"
#include "game/playfield/ball.h"
#include "game/powers/ball_pow.h"

namespace popfall {
namespace {

std::string ClassName(const BallPow& power) {
  int status = 0;
  char* name = abi::__cxa_demangle(typeid(power).name(), nullptr, nullptr, &status);
  std::string out = status == 0 && name ? name : typeid(power).name();
  std::free(name);
  return out;
}

// The class a type makes carries the type's own name: a class declared with
// another type's value, or listed out of order, shows here.
TEST(BallPow, EveryTypeMakesTheClassNamedAfterItThatAnswersTheKindsTable) {
  Ball ball;
  ball.bubbleColor = BallColors::Pink;
  for (int value = 1; value <= 18; ++value) {
    const auto type = static_cast<PowerUpTypes>(value);
    SCOPED_TRACE(ToString(type));
    const std::unique_ptr<BallPow> power = MakeBallPow(type, ball);
    ASSERT_TRUE(power);
    EXPECT_EQ(ClassName(*power), "popfall::BallPow_" + std::string(ToString(type)));
    EXPECT_EQ(power->Type(), type);
    EXPECT_EQ(GetPowerUpType(power.get()), type);
    EXPECT_EQ(power->myBall, &ball);
    EXPECT_EQ(power->Skin(), SkinOf(type, BallColors::Pink));
  }
  EXPECT_EQ(MakeBallPow(PowerUpTypes::LineExtender, ball)->Skin(), PowerUpSkins::Orange) << "its own bubble's colour";
  EXPECT_FALSE(MakeBallPow(PowerUpTypes::NONE, ball));
  EXPECT_FALSE(MakeBallPow(static_cast<PowerUpTypes>(19), ball)) << "a stray value is no power";
  EXPECT_EQ(GetPowerUpType(nullptr), PowerUpTypes::NONE);
}

// Waiting, then launched: every power has its own art and thrown art, but the
// line extender's bubble keeps its colour's.
TEST(BallPow, PathIsThePowersArtWaitingAndThrown) {
  struct Case {
    PowerUpTypes type;
    const char* waiting;
    const char* thrown;
  } cases[] = {
      {PowerUpTypes::BlackHole, "UI/Bubbles/GameObjects/Bubble_GameObject_Ability_BlackHole",
       "UI/Bubbles/GameObjects/Bubble_GameObject_Ability_Thrown_BlackHole"},
      {PowerUpTypes::Brakk, "UI/Bubbles/GameObjects/Bubble_GameObject_Ability_Brakk",
       "UI/Bubbles/GameObjects/Bubble_GameObject_Ability_Thrown_Brakk"},
      {PowerUpTypes::LineExtender, "UI/Bubbles/GameObjects/Bubble_GameObject_Blue",
       "UI/Bubbles/GameObjects/Bubble_GameObject_Blue"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(ToString(c.type));
    Ball ball;
    ball.bubbleColor = BallColors::Blue;
    const std::unique_ptr<BallPow> power = MakeBallPow(c.type, ball);
    EXPECT_EQ(power->Path(), c.waiting);
    ball.launched = true;
    EXPECT_EQ(power->Path(), c.thrown);
  }
}

}  // namespace
}  // namespace popfall
