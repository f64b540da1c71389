// The grid manager's cells and lists: lookups, the nearest free cell, list order and counts.
#include "tests/game/playfield/playfield_fixture.h"

namespace popfall {
namespace {

using GridManager = PlayfieldTest;

struct NearestCase {
  const char* what;
  engine::Vec2 at;
  bool hasBall;
  int expected;
};

template <size_t N>
void ExpectNearest(const MeshManager& mesh, const NearestCase (&cases)[N]) {
  for (const NearestCase& c : cases) {
    Square* found = mesh.GetClosestSquares(c.at, c.hasBall);
    ASSERT_NE(found, nullptr) << c.what;
    EXPECT_EQ(found->Index(), c.expected) << c.what;
  }
}

TEST_F(GridManager, LookupsClampAndCellsFollowTheLattice) {
  EXPECT_EQ(mesh_->Squares().size(), static_cast<size_t>(grid::CELL_COUNT));
  Square* clampedHigh = mesh_->GetSquare(-1, 12);
  EXPECT_EQ(clampedHigh->row, 0);
  EXPECT_EQ(clampedHigh->col, 10);
  Square* clampedLow = mesh_->GetSquare(80, 3);
  EXPECT_EQ(clampedLow->row, 69);
  EXPECT_EQ(clampedLow->col, 3);
  const engine::Vec2 origin = mesh_->CellWorldPosition(0);
  EXPECT_NEAR(origin.x, -3.25f, 1e-4f);
  EXPECT_NEAR(origin.y, grid::ON_SCREEN_Y - 0.325f, 1e-4f);
  const engine::Vec2 odd = mesh_->CellWorldPosition(grid::Index(1, 0)) - origin;
  EXPECT_NEAR(odd.x, 0.33f, 1e-4f);
  EXPECT_NEAR(odd.y, -0.6f, 1e-4f);
  EXPECT_TRUE(mesh_->GetSquaresAround(nullptr).empty());
  EXPECT_EQ(mesh_->GetSquaresAround(mesh_->GetSquare(4, 5), 2).size(), 19u) << "the cell, 6 around it and 12 beyond";
}

TEST_F(GridManager, NearestFreeCellTouchesTheGrid) {
  EXPECT_EQ(mesh_->GetClosestSquares(mesh_->CellWorldPosition(grid::Index(3, 3)), false), nullptr)
      << "an empty grid offers no landing cell";
  Place(0, 8, BallColors::Red);
  Place(0, 10, BallColors::Blue);
  const engine::Vec2 below8 = mesh_->CellWorldPosition(grid::Index(1, 8)) + engine::Vec2{0.05f, -0.05f};
  const NearestCase cases[] = {
      {"just under a bubble", below8, false, grid::Index(1, 8)},
      {"far from any bubble: the nearest cell that touches one", mesh_->CellWorldPosition(grid::Index(2, 1)), false,
       grid::Index(0, 7)},
      {"next to the wall: never the odd row's last cell", mesh_->CellWorldPosition(grid::Index(1, 10)), false,
       grid::Index(1, 9)},
      {"occupied cells", below8, true, grid::Index(0, 8)},
  };
  ExpectNearest(*mesh_, cases);
}

// Twenty rows wait above the screen: the first visible row is searched from its
// first column, whatever height the search starts from, and a stop far below
// the grid still finds the cells next to its lowest bubbles.
TEST_F(GridManager, NearestCellInARisenGridSearchesEveryVisibleCell) {
  engine::Vec2 risen = mesh_->targetPos;
  risen.y += 20 * grid::ROW_PITCH;
  mesh_->targetPos = risen;
  mesh_->meshParent->transform().SetPosition(risen);
  Place(21, 0, BallColors::Red);
  Place(22, 6, BallColors::Blue);
  const NearestCase cases[] = {
      {"first visible row, column 0", mesh_->CellWorldPosition(grid::Index(20, 0)), false, grid::Index(20, 0)},
      {"occupied, from above the band", {-3.2f, 9.0f}, true, grid::Index(21, 0)},
      {"far below the grid", {1.0f, -30.0f}, false, grid::Index(23, 6)},
  };
  ExpectNearest(*mesh_, cases);
}

TEST_F(GridManager, ActiveBallsStayInCellOrder) {
  Ball* low = Place(6, 2, BallColors::Red);
  Ball* high = Place(1, 4, BallColors::Blue);
  Ball* middle = Place(3, 0, BallColors::Green);
  mesh_->SubscribeBall(middle);  // a second time: still one entry
  EXPECT_EQ(mesh_->ActiveBalls(), (std::vector<Ball*>{high, middle, low}));
  // A shot landing high in a risen grid goes to its place, not to the end.
  Ball* landed = Land(0, 4, BallColors::Yellow);
  EXPECT_EQ(mesh_->ActiveBalls().front(), landed);
  EXPECT_EQ(mesh_->GetIdleBallCount(), 4);
  EXPECT_FALSE(mesh_->HasClearedLevel());
}

TEST_F(GridManager, ChallengeProgressWithNoStartingBubblesIsZero) {
  mesh_->challengeModeBallCount = 0;
  Place(0, 0, BallColors::Red);
  EXPECT_EQ(mesh_->GetChallengeProgress(), 0.0f);
  mesh_->challengeModeBallCount = 4;
  EXPECT_FLOAT_EQ(mesh_->GetChallengeProgress(), 0.25f);
}

TEST_F(GridManager, LoadMapBuildsBubblesInCellOrderAndResolvesRandom) {
  LevelData::Of(*engine_).map.fill(0);
  LevelData::Of(*engine_).map[grid::Index(0, 0)] = 1;
  LevelData::Of(*engine_).map[grid::Index(0, 1)] = 7;
  LevelData::Of(*engine_).map[grid::Index(1, 0)] = 9;
  LevelData::Of(*engine_).map[grid::Index(2, 3)] = 12;  // not a bubble value: skipped
  mesh_->LoadMap(99999);
  ASSERT_EQ(mesh_->ActiveBalls().size(), 3u);
  EXPECT_EQ(mesh_->ActiveBalls()[1]->square->Index(), 1);
  const int resolved = LevelData::Of(*engine_).map[1];
  EXPECT_TRUE(resolved >= 1 && resolved <= 6) << "Random is written back as the colour chosen";
  EXPECT_EQ(static_cast<int>(At(0, 1)->BubbleColor()), resolved);
  EXPECT_EQ(At(0, 0)->nearBalls.size(), 2u) << "neighbour lists are rebuilt after a load";
  // Reloading reuses the bubbles of the right colour below the fresh rows.
  Ball* reused = At(1, 0);
  mesh_->LoadMap(0);
  EXPECT_EQ(At(1, 0), reused);
}

}  // namespace
}  // namespace popfall
