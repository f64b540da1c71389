// The cells a landing power destroys, from small fixture grids: the same answer the preview shows.
#include <gtest/gtest.h>

#include <algorithm>

#include "game/powers/power_targets.h"

namespace popfall {
namespace {

using grid::Index;

// Every cell of the first `rows` rows shows `color`.
PowerGrid Filled(int rows, BallColors color) {
  PowerGrid g;
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < grid::MAX_COLS; ++c)
      if (!grid::IsOutsideWall(r, c)) g.shown[Index(r, c)] = color;
  return g;
}

bool Contains(const std::vector<int>& cells, int cell) { return std::find(cells.begin(), cells.end(), cell) != cells.end(); }

TEST(PowerTargets, BlackHoleReachesItsRingsAndNoFurther) {
  const PowerGrid full = Filled(20, BallColors::Blue);
  struct Case {
    const char* what;
    int cell, rings;
    size_t expected;  // bubbles destroyed besides the black hole itself
  };
  const Case cases[] = {
      {"two rings in open grid", Index(10, 5), 2, 6 + 12},
      {"four rings with the trait", Index(10, 5), 4, 6 + 12 + 18 + 24},
      {"no rings: only itself", Index(10, 5), 0, 0},
      {"top-left corner cuts the rings", Index(0, 0), 2, 2 + 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto cells = PowerTargetCells(full, PowerUpTypes::BlackHole, {.landingCell = c.cell, .blackHoleRings = c.rings});
    EXPECT_EQ(cells.size(), c.expected);
    EXPECT_FALSE(Contains(cells, c.cell));
    EXPECT_TRUE(std::is_sorted(cells.begin(), cells.end()));
  }
  // Two rings reach the second neighbour along a row, and not the third.
  const auto two = PowerTargetCells(full, PowerUpTypes::BlackHole, {.landingCell = Index(10, 5), .blackHoleRings = 2});
  EXPECT_TRUE(Contains(two, Index(10, 3)));
  EXPECT_TRUE(Contains(two, Index(10, 7)));
  EXPECT_FALSE(Contains(two, Index(10, 2)));
  EXPECT_FALSE(Contains(two, Index(13, 5)));
}

// Empty cells, and bubbles the powers do not see (above the visible top, going away), are never targets;
// special bubbles are destroyed like any other.
TEST(PowerTargets, BlackHoleTakesOnlyBubblesThatAreThere) {
  PowerGrid g;
  g.shown[Index(4, 4)] = BallColors::Null;
  g.shown[Index(4, 6)] = BallColors::Infected;
  g.shown[Index(3, 5)] = BallColors::Red;
  const auto cells = PowerTargetCells(g, PowerUpTypes::BlackHole, {.landingCell = Index(4, 5), .blackHoleRings = 2});
  EXPECT_EQ(cells, (std::vector<int>{Index(3, 5), Index(4, 4), Index(4, 6)}));
}

TEST(PowerTargets, RainbowTakesEveryBubbleOfTheAimedColourOnly) {
  PowerGrid g = Filled(3, BallColors::Blue);
  g.shown[Index(0, 0)] = BallColors::Red;
  g.shown[Index(2, 9)] = BallColors::Red;
  g.shown[Index(1, 4)] = BallColors::Null;
  struct Case {
    BallColors aimed;
    size_t expected;
  };
  const Case cases[] = {
      {BallColors::Red, 2},
      {BallColors::Null, 1},
      {BallColors::Green, 0},
      {BallColors::NONE, 0},  // aimed at nothing: only the rainbow itself goes
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.aimed));
    const auto cells = PowerTargetCells(g, PowerUpTypes::Rainbow, {.landingCell = Index(3, 3), .aimedColor = c.aimed});
    EXPECT_EQ(cells.size(), c.expected);
    for (int cell : cells) EXPECT_EQ(g.shown[cell], c.aimed);
  }
  // The rainbow-like abilities share the rule; far away counts as much as near.
  EXPECT_EQ(PowerTargetCells(g, PowerUpTypes::Bolund, {.landingCell = Index(3, 3), .aimedColor = BallColors::Red}).size(), 2u);
}

TEST(PowerTargets, PowersThatActInFlightTakeNothingOnLanding) {
  const PowerGrid full = Filled(10, BallColors::Blue);
  for (PowerUpTypes type : {PowerUpTypes::NONE, PowerUpTypes::LineExtender, PowerUpTypes::GatlingGun, PowerUpTypes::Vorra})
    EXPECT_TRUE(PowerTargetCells(full, type, {.landingCell = Index(5, 5), .aimedColor = BallColors::Blue}).empty());
  EXPECT_TRUE(PowerTargetCells(full, PowerUpTypes::BlackHole, {.landingCell = -1}).empty());
}

// The two-bubble rainbow (its trait): a bubble whose neighbours show no bubble
// of its line's colour clears the colour of its first neighbour; with the
// colour beside it, or with no neighbour at all, it clears the aimed colour.
TEST(PowerTargets, TwoBubbleRainbowFallsBackToItsFirstNeighboursColour) {
  PowerGrid g = Filled(3, BallColors::Blue);
  g.shown[Index(0, 8)] = BallColors::Red;   // far from both landings
  g.shown[Index(2, 2)] = BallColors::Green;
  const int besideBlueOnly = Index(3, 4), alone = Index(8, 5);
  struct Case {
    const char* what;
    int cell;
    BallColors aimed;
    bool fallback;
    BallColors clears;
  } cases[] = {
      {"aimed colour beside it", besideBlueOnly, BallColors::Blue, true, BallColors::Blue},
      {"none beside it: its first neighbour's", besideBlueOnly, BallColors::Red, true, BallColors::Blue},
      {"aimed at nothing: its first neighbour's", besideBlueOnly, BallColors::NONE, true, BallColors::Blue},
      {"no neighbour: the aimed colour", alone, BallColors::Red, true, BallColors::Red},
      {"a plain rainbow keeps its aim", besideBlueOnly, BallColors::Red, false, BallColors::Red},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const PowerAim aim{.landingCell = c.cell, .aimedColor = c.aimed, .neighbourFallback = c.fallback};
    EXPECT_EQ(RainbowTargetColor(g, aim), c.clears);
    const auto cells = PowerTargetCells(g, PowerUpTypes::Rainbow, aim);
    ASSERT_FALSE(cells.empty());
    for (int cell : cells) EXPECT_EQ(g.shown[cell], c.clears) << cell;
  }
}

}  // namespace
}  // namespace popfall
