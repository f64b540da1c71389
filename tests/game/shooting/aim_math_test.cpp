// The aim's direction functions, as a table of pulls and the directions they give.
#include <gtest/gtest.h>

#include <cmath>

#include "game/shooting/aim_math.h"

namespace popfall {
namespace {

using engine::Vec2;

constexpr Vec2 ROOT{0, -4.6f};

struct DirectionCase {
  const char* name;
  Vec2 pull;  // the pull point (below the launcher)
  int line;
  Vec2 expected;
};

// Expected values follow from reflecting the pull through (0, launcher y),
// scaling a short pull's sideways part, normalising, fanning and clamping.
const DirectionCase DIRECTIONS[] = {
    {"straight down pulls straight up", {0, -7.6f}, 0, {0, 1}},
    {"lower left aims up and right", {-2, -6.6f}, 0, {std::sqrt(0.5f), std::sqrt(0.5f)}},
    // Pull of 0.375 sideways, 0.3 down: length 0.48 < 0.75, so x is scaled by 0.48/0.75.
    {"short pull turns less sideways", {0.375f, -4.9f}, 0, Vec2{-0.375f * 0.48023f / 0.75f, 0.3f}.Normalized()},
    // The same pull almost flat: the direction points below 0.1 and is lifted.
    {"a flat short pull is lifted", {0.375f, -4.61f}, 0, {-0.99858f, 0.1f}},
    // Line 1 turns -35°, line 2 +35°; straight up turned stays above 0.1.
    {"line 1 turns clockwise", {0, -7.6f}, 1, {std::sin(35 * engine::DEG2RAD), std::cos(35 * engine::DEG2RAD)}},
    {"line 2 turns anticlockwise", {0, -7.6f}, 2, {-std::sin(35 * engine::DEG2RAD), std::cos(35 * engine::DEG2RAD)}},
    // Nearly flat to the right, turned -35°, points below 0.1: lifted, not renormalised.
    {"turned below the floor is lifted", {-3, -4.7f}, 1, {0.83781f, 0.1f}},
    {"any other line keeps the direction", {0, -7.6f}, 5, {0, 1}},
    // A pull point on the launcher has no direction: straight up.
    {"zero pull goes straight up", ROOT, 0, {0, 1}},
};

TEST(AimDirection, TableOfPulls) {
  for (const DirectionCase& c : DIRECTIONS) {
    SCOPED_TRACE(c.name);
    const Vec2 d = aim::ShotDirection(c.pull, ROOT.y, ROOT, c.line);
    EXPECT_NEAR(d.x, c.expected.x, 2e-3f);
    EXPECT_NEAR(d.y, c.expected.y, 2e-3f);
    EXPECT_TRUE(std::isfinite(d.x) && std::isfinite(d.y));
  }
}

TEST(AimDirection, ClampNeverRenormalises) {
  const Vec2 d = aim::GetAimDirectionClamped({1, -0.5f}, 0);
  EXPECT_FLOAT_EQ(d.x, 1);
  EXPECT_FLOAT_EQ(d.y, aim::MIN_TOUCH_POS_Y);
}

TEST(AimDirection, PullPointPicksTheSideBelowTheLauncher) {
  const Vec2 above{1, -2}, below{-1, -7.2f};
  EXPECT_EQ(aim::PullPoint(above, below, ROOT.y, false), below);
  EXPECT_EQ(aim::PullPoint(below, above, ROOT.y, false), below);
  EXPECT_EQ(aim::PullPoint(above, below, ROOT.y, true), below);
  EXPECT_EQ(aim::PullPoint(below, above, ROOT.y, true), below);
}

}  // namespace
}  // namespace popfall
