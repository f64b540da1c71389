// Cell positions and neighbour sets of the offset-row lattice.
#include <algorithm>
#include <vector>

#include <gtest/gtest.h>

#include "game/playfield/grid_geometry.h"

namespace popfall {
namespace {

using grid::Index;

// Pins down the lattice arithmetic in three steps: neighbour lists of chosen cells, a sweep over
// the whole lattice for symmetry and distance, and the coordinates of single cells. Odd rows sit
// half a cell to the right, so the diagonal neighbours depend on the row's parity, and their last
// column falls outside the wall. The cases therefore gather at the edges, on both parities and at
// the spare row 70.
struct NeighbourCase {
  int row, col;
  std::vector<int> expected;  // in listing order
};

TEST(GridNeighbours, MatchTheLatticeAndStayInRange) {
  // The lists are compared in order: left, upper left, lower left, right, upper right, lower
  // right, with absent cells dropped. Even (4, 5) has columns 4 and 5 above and below it, odd (3,
  // 5) has 5 and 6.
  const NeighbourCase cases[] = {
      {0, 0, {Index(0, 1), Index(1, 0)}},                                            // top-left corner
      {1, 0, {Index(0, 0), Index(2, 0), Index(1, 1), Index(0, 1), Index(2, 1)}},   // odd row, left edge
      {2, 10, {Index(2, 9), Index(1, 9), Index(3, 9)}},                              // even row, right edge
      {1, 9, {Index(1, 8), Index(0, 9), Index(2, 9), Index(0, 10), Index(2, 10)}}, // odd row, last usable cell
      {1, 10, {}},  // outside the wall: it touches nothing, and nothing lists it
      {4, 5, {Index(4, 4), Index(3, 4), Index(5, 4), Index(4, 6), Index(3, 5), Index(5, 5)}},
      {3, 5, {Index(3, 4), Index(2, 5), Index(4, 5), Index(3, 6), Index(2, 6), Index(4, 6)}},
      {69, 3, {Index(69, 2), Index(68, 3), Index(70, 3), Index(69, 4), Index(68, 4), Index(70, 4)}},
      {70, 4, {Index(70, 3), Index(69, 3), Index(70, 5), Index(69, 4)}},  // the spare row has nothing below
      {70, 0, {Index(70, 1), Index(69, 0)}},
  };
  for (const NeighbourCase& c : cases) {
    grid::Neighbours n = grid::NeighbourCells(c.row, c.col);
    std::vector<int> got(n.begin(), n.end());
    EXPECT_EQ(got, c.expected) << "cell (" << c.row << ", " << c.col << ")";
  }
}

TEST(GridNeighbours, AreSymmetricAndWithinMatchDistance) {
  for (int row = 0; row < grid::LATTICE_ROWS; ++row) {
    for (int col = 0; col < grid::MAX_COLS; ++col) {
      const engine::Vec2 at = grid::CellLocalPosition(row, col, 0);
      for (int other : grid::NeighbourCells(row, col)) {
        ASSERT_TRUE(other >= 0 && other < grid::CELL_COUNT);
        const int r = grid::RowOf(other), c = grid::ColOf(other);
        grid::Neighbours back = grid::NeighbourCells(r, c);
        // A one-sided link would make the result of a walk over neighbours depend on the cell it
        // started from.
        EXPECT_NE(std::find(back.begin(), back.end(), Index(row, col)), back.end())
            << "(" << r << ", " << c << ") does not list (" << row << ", " << col << ")";
        EXPECT_LE(engine::Vec2::Distance(at, grid::CellLocalPosition(r, c, 0)), grid::MATCH_DISTANCE);
      }
    }
  }
}

TEST(GridCells, SitOnTheOffsetLattice) {
  struct Case {
    int row, col;
    float x, y;
  };
  // Columns are 0.65 apart, rows 0.6, and odd rows shift by 0.33. So (1, 10) is at -3.25 + 0.33 +
  // 6.5 = 3.58, and (70, 5) at y = -0.325 - 70 * 0.6 = -42.325.
  const Case cases[] = {
      {0, 0, -3.25f, -0.325f},  {0, 10, 3.25f, -0.325f},   {1, 0, -2.92f, -0.925f},
      {1, 9, 2.93f, -0.925f},   {1, 10, 3.58f, -0.925f},   {70, 5, 0.0f, -42.325f},
  };
  for (const Case& c : cases) {
    engine::Vec2 at = grid::CellLocalPosition(c.row, c.col, 0);
    EXPECT_NEAR(at.x, c.x, 1e-4f) << c.row << ", " << c.col;
    EXPECT_NEAR(at.y, c.y, 1e-4f) << c.row << ", " << c.col;
  }
  EXPECT_TRUE(grid::IsOutsideWall(1, 10));
  EXPECT_FALSE(grid::IsOutsideWall(2, 10));
}

}  // namespace
}  // namespace popfall
