// The black hole's screen effect as numbers: which landings it takes, the shared centre, the curves and the end.
#include "game/presentation/black_hole_effect.h"

#include <gtest/gtest.h>

namespace popfall {
namespace {

using engine::Vec2;

TEST(BlackHoleScreen, TakesLandingsWhileIdleOrInItsFirstHalfSecond) {
  struct Case {
    const char* name;
    float secondAfter;  // seconds between the two landings
    bool taken;
    Vec2 centre;
  } cases[] = {
      {"together: they share the mean", 0.2f, true, {1, 2}},
      {"just inside the half second", 0.48f, true, {1, 2}},
      {"too late: the first keeps it", 0.6f, false, {0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BlackHoleScreen screen;
    EXPECT_TRUE(screen.Idle());
    ASSERT_TRUE(screen.SetViewport({0, 0}));
    for (float t = 0; t < c.secondAfter - 1e-4f; t += 0.02f) screen.Step(0.02f);
    EXPECT_EQ(screen.SetViewport({2, 4}), c.taken);
    EXPECT_EQ(screen.centre, c.centre);
    EXPECT_EQ(screen.positionCount, c.taken ? 2 : 1);
  }
}

// Rises to its peak by timeUp, holds it, falls back and switches itself off
// after 1.4 s with nothing left of its centre.
TEST(BlackHoleScreen, RisesHoldsFallsAndEnds) {
  BlackHoleScreen screen;
  screen.SetViewport({1, 1});
  auto runTo = [&](float seconds) {
    while (screen.timer < seconds - 1e-4f && !screen.Idle()) screen.Step(0.01f);
  };
  runTo(0.1f);
  EXPECT_GT(screen.darkRange, 0.6f * screen.darkAnim.peak) << "rises fast (a 0.2 power)";
  EXPECT_LT(screen.darkRange, screen.darkAnim.peak);
  runTo(0.9f);
  EXPECT_FLOAT_EQ(screen.darkRange, screen.darkAnim.peak);
  EXPECT_FLOAT_EQ(screen.distortion, screen.distortionAnim.peak);
  runTo(1.2f);
  EXPECT_LT(screen.darkRange, screen.darkAnim.peak);
  runTo(2.0f);
  EXPECT_TRUE(screen.Idle());
  EXPECT_FLOAT_EQ(screen.darkRange, screen.darkAnim.start);
  EXPECT_EQ(screen.positionCount, 0);
  EXPECT_EQ(screen.centre, Vec2{});
  EXPECT_NEAR(screen.timer, 1.4f, 0.011f);
}

}  // namespace
}  // namespace popfall
