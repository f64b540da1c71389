// The nearest-cell search against a whole-lattice brute force, over grid heights from sunk to risen and stop positions inside, above and far below the grid.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/time/random.h"
#include "game/playfield/grid_snapshot.h"

namespace popfall {
namespace {

using engine::Vec2;

constexpr float TOP_ROW_Y = grid::ON_SCREEN_Y - 0.325f;  // row 0 of a grid at rest in the top band
constexpr float LAUNCHER_Y = -4.6f;

// Every cell of the lattice, by the rules as written: in the visible band and
// above the launcher, not outside the wall, occupancy as asked, a free cell
// touching a bubble; nearest wins, the first index on a tie.
int BruteForce(const FlightGrid& g, Vec2 p, bool hasBall) {
  int best = -1;
  float bestDistance = 0;
  for (int i = 0; i < grid::CELL_COUNT; ++i) {
    const int row = grid::RowOf(i), col = grid::ColOf(i);
    const Vec2 at = g.CellPosition(i);
    if (grid::IsOutsideWall(row, col) || at.y > grid::ON_SCREEN_Y || at.y < g.catapultY) continue;
    if (g.IsOccupied(i) != hasBall) continue;
    bool touches = false;
    for (int n : grid::NeighbourCells(row, col)) touches = touches || g.IsOccupied(n);
    if (!hasBall && !touches) continue;
    const float d = (at - p).SqrLength();
    if (best < 0 || d < bestDistance) {
      best = i;
      bestDistance = d;
    }
  }
  return best;
}

struct Height {
  const char* name;
  float cell0Y;
};
// At rest in the top band, sunk below it after drops, risen with rows waiting
// above the screen (a 70-row grid too), and caught mid-slide between rows.
const Height HEIGHTS[] = {
    {"at rest", TOP_ROW_Y},
    {"sunk three rows", TOP_ROW_Y - 3 * grid::ROW_PITCH},
    {"sunk, mid-slide", TOP_ROW_Y - 1.37f},
    {"one row above", TOP_ROW_Y + grid::ROW_PITCH},
    {"mid-slide by 0.17", TOP_ROW_Y + 0.17f},
    {"twenty rows above", TOP_ROW_Y + 20 * grid::ROW_PITCH},
    {"twenty rows above, mid-slide", TOP_ROW_Y + 20 * grid::ROW_PITCH + 0.29f},
    {"sixty rows above", TOP_ROW_Y + 60 * grid::ROW_PITCH + 0.05f},
};

struct Fill {
  const char* name;
  int firstRow, lastRow;  // rows that may hold bubbles
  float density;
};
const Fill FILLS[] = {
    {"dense", 0, 69, 0.9f},
    {"sparse", 0, 69, 0.25f},
    {"one band of rows", 18, 24, 0.7f},
    {"top rows only", 0, 3, 1.0f},
};

// Stop positions across the field and beyond it: at the walls, the visible
// top, above the band (where the shot leaves the top), below the launcher and
// far below the grid.
std::vector<Vec2> Probes() {
  std::vector<Vec2> out;
  for (float x : {-3.6f, -3.25f, -1.1f, 0.0f, 0.4f, 2.9f, 3.58f})
    for (float y : {-30.0f, -6.0f, -4.4f, -2.0f, 0.0f, 2.5f, 4.9f, 5.6f, 5.66f, 6.3f, 9.0f, 30.0f})
      out.push_back({x, y});
  return out;
}

TEST(ClosestCell, MatchesABruteForceScanAtEveryHeight) {
  engine::Random random(23);
  const std::vector<Vec2> probes = Probes();
  int compared = 0, found = 0;
  for (const Height& h : HEIGHTS) {
    for (const Fill& f : FILLS) {
      FlightGrid g;
      g.cell0 = {-3.25f, h.cell0Y};
      g.catapultY = LAUNCHER_Y;
      for (int row = f.firstRow; row <= f.lastRow; ++row)
        for (int col = 0; col < grid::MAX_COLS; ++col)
          if (!grid::IsOutsideWall(row, col) && random.Range(0.0f, 1.0f) < f.density)
            g.occupied[grid::Index(row, col)] = 1;
      for (const Vec2& p : probes) {
        for (bool hasBall : {false, true}) {
          SCOPED_TRACE(std::string(h.name) + ", " + f.name + ", at (" + std::to_string(p.x) + ", " +
                       std::to_string(p.y) + ")" + (hasBall ? ", occupied" : ", free"));
          const int expected = BruteForce(g, p, hasBall);
          EXPECT_EQ(ClosestCell(g, p, hasBall), expected);
          ++compared;
          found += expected >= 0;
        }
      }
    }
  }
  // The table must exercise the search, not only its empty answers.
  EXPECT_GT(found, compared / 2);
}

struct CellCase {
  const char* name;
  Vec2 position;
  int occupied;  // one bubble
  int expected;
};

TEST(ClosestCell, FreeCellsMustTouchABubble) {
  const CellCase cases[] = {
      {"below the only bubble", {0, 0}, grid::Index(3, 5), grid::Index(4, 5)},
      // Far from the bubble, the nearest touching cell is taken anyway.
      {"far away still finds the bubble's side", {-3, -3}, grid::Index(3, 5), grid::Index(4, 5)},
      // Right on the odd row's column 10, which lies outside the wall: its neighbour is chosen.
      {"never outside the right wall", {3.58f, TOP_ROW_Y - 0.6f}, grid::Index(0, 10), grid::Index(1, 9)},
  };
  for (const CellCase& c : cases) {
    SCOPED_TRACE(c.name);
    FlightGrid g;
    g.cell0 = {-3.25f, TOP_ROW_Y};
    g.catapultY = LAUNCHER_Y;
    g.occupied[c.occupied] = 1;
    EXPECT_EQ(ClosestCell(g, c.position, false), c.expected);
    EXPECT_EQ(ClosestCell(g, c.position, true), c.occupied);
  }
  FlightGrid empty;
  empty.cell0 = {-3.25f, TOP_ROW_Y};
  EXPECT_EQ(ClosestCell(empty, {0, 0}, false), -1);
  EXPECT_EQ(ClosestCell(empty, {0, 0}, true), -1);
}

}  // namespace
}  // namespace popfall
