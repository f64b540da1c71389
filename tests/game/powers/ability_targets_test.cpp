// Which cells the row, column and ring abilities clear, on a small fixture grid.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "game/core/enum_names.h"
#include "game/powers/ability_targets.h"

namespace popfall {
namespace {

// Rows 0..7 full (the odd rows' outside-wall cell stays empty), the rows above
// `topVisibleRow` off the screen and so holding nothing a power may count.
AbilityGridView Fixture(int topVisibleRow) {
  AbilityGridView view;
  view.topVisibleRow = topVisibleRow;
  for (int row = topVisibleRow; row < 8; ++row)
    for (int col = 0; col < grid::MAX_COLS; ++col)
      if (!grid::IsOutsideWall(row, col)) view.holds[grid::Index(row, col)] = true;
  return view;
}

std::set<int> Rows(const std::vector<int>& cells) {
  std::set<int> out;
  for (int c : cells) out.insert(grid::RowOf(c));
  return out;
}
std::set<int> Cols(const std::vector<int>& cells) {
  std::set<int> out;
  for (int c : cells) out.insert(grid::ColOf(c));
  return out;
}

TEST(AbilityTargets, RowsAboveResolveRowsOffTheScreenToTheTopVisibleRow) {
  struct Case {
    const char* what;
    PowerUpTypes type;
    int topVisible, landRow;
    std::set<int> rows;
  };
  const Case cases[] = {
      {"one row above", PowerUpTypes::Tavik, 0, 4, {3}},
      {"landing in the top visible row clears its own row", PowerUpTypes::Tavik, 2, 2, {2}},
      {"five rows above", PowerUpTypes::Nyxa, 0, 6, {1, 2, 3, 4, 5}},
      {"in the second visible row only the top visible row", PowerUpTypes::Nyxa, 2, 3, {2}},
      {"rows above row 0 resolve to row 0", PowerUpTypes::Nyxa, 0, 2, {0, 1}},
  };
  for (const Case& c : cases) {
    const int landing = grid::Index(c.landRow, 4);
    const std::vector<int> cells = AbilityTargetCells(Fixture(c.topVisible), c.type, landing);
    EXPECT_EQ(Rows(cells), c.rows) << c.what;
    EXPECT_EQ(std::count(cells.begin(), cells.end(), landing), 0) << c.what << ": the landed bubble goes on its own";
    for (int row : c.rows) {
      const int full = grid::MAX_COLS - (row % 2 == 1 ? 1 : 0) - (row == c.landRow ? 1 : 0);
      EXPECT_EQ(std::count_if(cells.begin(), cells.end(), [row](int i) { return grid::RowOf(i) == row; }), full)
          << c.what << ", row " << row << " whole";
    }
  }
}

TEST(AbilityTargets, ColumnsAreWholeAndFallBackToTheEdge) {
  struct Case {
    PowerUpTypes type;
    int landCol;
    std::set<int> cols;
  };
  const Case cases[] = {
      {PowerUpTypes::Fennick, 5, {4, 5, 6}},
      {PowerUpTypes::Fennick, 0, {0, 1}},
      {PowerUpTypes::Shardcrown, 10, {8, 9, 10}},
      {PowerUpTypes::Shardcrown, 1, {0, 1, 2, 3}},
  };
  for (const Case& c : cases) {
    const int landing = grid::Index(6, c.landCol);
    const std::vector<int> cells = AbilityTargetCells(Fixture(0), c.type, landing);
    EXPECT_EQ(Cols(cells), c.cols) << ToString(c.type) << " in column " << c.landCol;
    EXPECT_EQ(Rows(cells), (std::set<int>{0, 1, 2, 3, 4, 5, 6, 7})) << ToString(c.type) << ": every row of the grid";
  }
}

TEST(AbilityTargets, RingsReachTheirStepsAndCountOnlyHeldCells) {
  // In the open the rings hold 6, 18 and 36 neighbours around the cell.
  struct Case {
    PowerUpTypes type;
    size_t count;
  };
  // The recolouring takes four rings (60 cells in the open); the fourth reaches
  // row 8, whose five cells the fixture leaves empty.
  for (const Case& c : {Case{PowerUpTypes::Mireth, 18}, Case{PowerUpTypes::Brakk, 36}, Case{PowerUpTypes::Wildkin, 55}}) {
    const std::vector<int> cells = AbilityTargetCells(Fixture(0), c.type, grid::Index(4, 5));
    EXPECT_EQ(cells.size(), c.count) << ToString(c.type);
  }
  // Above the visible top nothing counts: the ring reaches row 0, which lies off the screen.
  AbilityGridView partial = Fixture(1);
  const std::vector<int> cells = AbilityTargetCells(partial, PowerUpTypes::Mireth, grid::Index(2, 5));
  EXPECT_TRUE(std::none_of(cells.begin(), cells.end(), [](int i) { return grid::RowOf(i) == 0; }));
  EXPECT_FALSE(cells.empty());
}

TEST(AbilityTargets, FlightAbilitiesAndPowerUpsHaveNoLandingSetHere) {
  for (PowerUpTypes type : {PowerUpTypes::NONE, PowerUpTypes::BlackHole, PowerUpTypes::Rainbow, PowerUpTypes::Ostrel,
                            PowerUpTypes::Vorra, PowerUpTypes::Bolund})
    EXPECT_TRUE(AbilityTargetCells(Fixture(0), type, grid::Index(4, 5)).empty()) << ToString(type);
  EXPECT_TRUE(AbilityTargetCells(Fixture(0), PowerUpTypes::Brakk, -1).empty()) << "no cell, no set";
}

TEST(AbilityTargets, EveryCharacterCarriesTheAbilityOfItsOwnName) {
  for (const auto& entry : EnumNames<Characters>::Entries()) {
    const PowerUpTypes type = AbilityTypeOf(entry.value);
    if (type == PowerUpTypes::NONE) continue;  // the enumeration's count entry, if any
    EXPECT_EQ(ToString(type), ToString(entry.value));
  }
  EXPECT_EQ(AbilityTypeOf(Characters::Bolund), PowerUpTypes::Bolund) << "not the type its control shows (Emberjolt)";
}

}  // namespace
}  // namespace popfall
