// The connectivity pass after a cut: searching only around the cut finds what
// the whole pass finds, on random grids settled first, at several heights and slides.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/time/random.h"
#include "game/playfield/grid_snapshot.h"

namespace popfall {
namespace {

// A random grid at rest about `sunk` rows below the top band (part of a row
// more, and a slide pending either way), `fill` of its cells taken, with
// whatever already hangs loose taken away (settled).
FlightGrid SettledGrid(engine::Random& random, int sunk, float fill) {
  FlightGrid g;
  g.cell0 = {-3.25f, grid::ON_SCREEN_Y - 0.325f + static_cast<float>(sunk) * grid::ROW_PITCH +
                         random.Range(0.0f, grid::ROW_PITCH)};
  // Up to five rows of slide still to come, as while a drop is pending.
  g.targetDifference = random.Range(-0.5f, 3.0f);
  for (int i = 0; i < grid::CELL_COUNT; ++i)
    if (!grid::IsOutsideWall(grid::RowOf(i), grid::ColOf(i)) && random.Range(0.0f, 1.0f) < fill) g.occupied[i] = 1;
  for (int i : LooseCells(g)) g.occupied[i] = 0;
  return g;
}

TEST(LooseCells, AfterACutTheSearchAroundItAgreesWithTheWholePass) {
  engine::Random random(11);
  int cases = 0, withDrops = 0;
  for (int sunk : {-40, -8, 0, 3}) {
    for (float fill : {0.55f, 0.75f, 0.95f}) {
      for (int round = 0; round < 40; ++round) {
        FlightGrid g = SettledGrid(random, sunk, fill);
        ASSERT_TRUE(LooseCells(g).empty());
        // One to four cuts of held bubbles, as a cut-through shot makes in a step.
        std::vector<int> cut;
        for (int tries = 0; tries < 400 && cut.size() < static_cast<size_t>(1 + round % 4); ++tries) {
          const int i = random.Range(0, grid::CELL_COUNT);
          if (g.occupied[i] && g.IsOnScreen(g.CellPosition(i).y)) cut.push_back(i), g.occupied[i] = 0;
        }
        if (cut.empty()) continue;
        SCOPED_TRACE("sunk " + std::to_string(sunk) + ", fill " + std::to_string(fill) + ", round " +
                     std::to_string(round));
        const std::vector<int> whole = LooseCells(g);
        EXPECT_EQ(LooseCellsAfterCut(g, cut), whole);
        ++cases;
        withDrops += !whole.empty();
      }
    }
  }
  EXPECT_GT(withDrops, cases / 10) << "the table must hold cuts that drop something";
}

// While rows are still to slide down, the on-screen band reaches above the
// visible top by that much, and its top rows hold what hangs from them, as the
// live pass counts them: nothing of a chain hanging from there is loose.
TEST(LooseCells, RowsAboveTheVisibleTopHoldWhileASlideIsPending) {
  for (const float pending : {0.0f, 0.6f, 1.2f, 2.4f, 3.0f}) {
    SCOPED_TRACE("pending " + std::to_string(pending));
    FlightGrid g;
    g.targetDifference = pending;
    const int top = 10;  // the highest on-screen row, just under the band's upper end
    g.cell0 = {-3.25f, grid::ON_SCREEN_Y + pending - 0.05f + top * grid::ROW_PITCH};
    for (int row = top; row < top + 8; ++row) g.occupied[grid::Index(row, 4)] = 1;
    g.occupied[grid::Index(top, 5)] = 1;  // the top keeps a neighbour after the cut
    EXPECT_TRUE(LooseCells(g).empty());
    // Cut the chain under its top: all below it falls, in both searches.
    const int cut = grid::Index(top + 1, 4);
    g.occupied[cut] = 0;
    const std::vector<int> whole = LooseCells(g);
    EXPECT_EQ(whole.size(), 6u);
    EXPECT_EQ(LooseCellsAfterCut(g, std::vector<int>{cut}), whole);
  }
}

}  // namespace
}  // namespace popfall
