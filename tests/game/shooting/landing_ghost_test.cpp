// The landing ghost against the real flight: every shot lands where the drawn ghost showed, during a slide, at the top line and with a kit due.
#include <algorithm>
#include <cstdio>
#include <iterator>
#include <string>
#include <vector>

#include "engine/time/random.h"
#include "tests/game/shooting/shooting_scene_fixture.h"

namespace popfall::testing {
namespace {

using engine::Vec2;

LevelMap Grid(const std::function<int(int row, int col)>& cell) {
  LevelMap map{};
  for (int row = 0; row < grid::MAX_ROWS; ++row)
    for (int col = 0; col < grid::MAX_COLS; ++col)
      if (!grid::IsOutsideWall(row, col)) map[grid::Index(row, col)] = cell(row, col);
  return map;
}

// Three grids that give different shots: a dense wall, pockets to bank into,
// and thin hanging columns that shots graze past.
std::vector<std::pair<const char*, LevelMap>> FixtureGrids() {
  engine::Random colors(11);
  return {
      {"dense", Grid([&](int row, int) { return row < 9 ? colors.Range(1, 5) : 0; })},
      {"pockets", Grid([&](int row, int col) {
         if (row >= 10) return 0;
         const bool hole = row >= 3 && (col + row) % 4 == 0;
         return hole ? 0 : colors.Range(1, 5);
       })},
      {"columns", Grid([&](int row, int col) {
         if (row == 0) return colors.Range(1, 5);
         return row < 11 && col % 4 == 1 ? colors.Range(1, 5) : 0;
       })},
  };
}

constexpr int DIRECTIONS_PER_GRID = 70;

TEST_F(ShootingSceneTest, EveryShotLandsInItsGhostCell) {
  StartRound();
  int shots = 0, complete = 0, completeAgree = 0;
  for (const auto& [name, map] : FixtureGrids()) {
    for (int i = 0; i < DIRECTIONS_PER_GRID; ++i) {
      SCOPED_TRACE(std::string(name) + " direction " + std::to_string(i));
      ASSERT_TRUE(RunUntil([&] { return ReadyToShoot(); }, 1500));
      LoadGrid(map);
      Frames(1);
      const float degrees = 22 + 136.0f * i / (DIRECTIONS_PER_GRID - 1);
      const size_t before = shooter().Shots().size();
      Fire(Vec2::FromAngle(degrees));
      ASSERT_TRUE(WaitForLanding(before));
      const ShotRecord& shot = shooter().Shots().back();
      EXPECT_GE(shot.ghost, 0);
      EXPECT_EQ(shot.landed, shot.ghost) << "direction " << shot.direction.x << "," << shot.direction.y;
      ++shots;
      if (shot.complete) {
        ++complete;
        completeAgree += shot.predicted == shot.landed;
      }
    }
  }
  EXPECT_GE(shots, 200);
  std::printf("[ghost] %d shots, all landed in the ghost cell; %d complete paths, %d of them (%.0f%%) "
              "landed in the aim's target cell\n",
              shots, complete, completeAgree, complete ? 100.0 * completeAgree / complete : 0.0);
}

// A row advance starts a slide of 0.2 s. The player lets go on every frame of
// it and just after, straight up, into the grid's side and off a wall: each
// shot lands where the ghost of the last drawn frame was, and the shot event
// reports that very ghost.
TEST_F(ShootingSceneTest, ReleaseDuringTheSlideLandsWhereTheDrawnGhostWas) {
  StartRound();
  mesh().minRowsLoaded = 0;  // no kit stacked: every case starts on the same grid
  const LevelMap map = FixtureGrids()[1].second;
  const float angles[] = {38, 62, 84, 90, 103, 127, 146};
  int kept = 0, shots = 0;
  for (float degrees : angles) {
    for (int offset = 0; offset <= 13; ++offset) {
      SCOPED_TRACE(std::to_string(degrees) + " degrees, released " + std::to_string(offset) +
                   " frames into the slide");
      ASSERT_TRUE(RunUntil([&] { return ReadyToShoot(); }, 1500));
      LoadGrid(map);
      const Vec2 direction = Vec2::FromAngle(degrees);
      Hold(direction, 12);
      const size_t advances = Events("row_advance").size();
      mesh().meshMovementTimer = 1e4f;  // the drop timer runs out on the next frame
      Hold(direction, 1);
      ASSERT_EQ(Events("row_advance").size(), advances + 1);
      Hold(direction, offset);
      if (offset < 11) {
        EXPECT_FALSE(mesh().IsAtTarget()) << "still sliding";
      }
      const GhostView drawn = aim().Ghost()->LastDrawn();
      ASSERT_TRUE(drawn.Visible());
      const size_t before = shooter().Shots().size();
      Release();
      ASSERT_TRUE(WaitForLanding(before));
      const ShotRecord& shot = shooter().Shots().back();
      EXPECT_EQ(shot.shown, drawn.cell) << "the event reports the ghost that was drawn";
      EXPECT_EQ(shot.shownOutcome, drawn.outcome);
      EXPECT_TRUE(shot.KeptItsPromise()) << "shown " << shot.shown << ", landed " << shot.landed;
      kept += shot.KeptItsPromise();
      ++shots;
    }
  }
  std::printf("[ghost] released during the slide: %d of %d shots landed in the drawn ghost\n", kept, shots);
}

// Two bubbles in a corner of the top row and an open field: each shot reaches
// the top line and pops at once. Its ghost says it will vanish, and the trace
// reports the outcome and the bounces made on the way up.
TEST_F(ShootingSceneTest, TopLineShotsReportTheirOutcomeAndBounces) {
  StartRound();
  mesh().minRowsLoaded = 0;
  LevelMap map{};
  map[grid::Index(0, 9)] = static_cast<int>(BallColors::Blue);
  map[grid::Index(0, 10)] = static_cast<int>(BallColors::Green);
  struct Case {
    float degrees;
    int bounces;
  };
  const Case cases[] = {{90, 0}, {60, 1}, {45, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.degrees) + " degrees");
    ASSERT_TRUE(RunUntil([&] { return ReadyToShoot(); }, 1500));
    LoadGrid(map);
    Hold(Vec2::FromAngle(c.degrees), 12);
    ASSERT_TRUE(aim().ShownGhost().Visible());
    EXPECT_TRUE(aim().ShownGhost().Vanishes());
    const size_t before = shooter().Shots().size();
    Release();
    ASSERT_TRUE(WaitForLanding(before));
    const ShotRecord& shot = shooter().Shots().back();
    EXPECT_EQ(shot.outcome, LandingOutcome::Top);
    EXPECT_EQ(shot.bounces, c.bounces);
    EXPECT_TRUE(shot.KeptItsPromise()) << "shown " << shot.shown << ", landed " << shot.landed;
    const auto landed = Events("landed");
    EXPECT_EQ(landed.back()["outcome"], "top");
    EXPECT_EQ(landed.back()["bounces"], c.bounces);
    Frames(2);
    ASSERT_GE(shot.landed, 0);
    EXPECT_EQ(LevelData::Of(*engine_).map[shot.landed], 0) << "it did not stay";
  }
}

// The drop timer runs out and a kit is due on the very frame the player lets
// go. The release comes first: the kit is stacked once the shot is down, and
// every cell of the shot's record is in one numbering.
TEST_F(ShootingSceneTest, AKitDueAtTheReleaseWaitsForTheLanding) {
  StartRound();
  ASSERT_TRUE(RunUntil([&] { return ReadyToShoot(); }, 1500));
  LoadGrid(FixtureGrids()[0].second);
  mesh().minRowsLoaded = 1000;  // every height check stacks a kit
  Hold({0, 1}, 12);
  const size_t kits = Events("kit").size();
  mesh().meshMovementTimer = 1e4f;
  const size_t before = shooter().Shots().size();
  Release();
  ASSERT_TRUE(WaitForLanding(before));
  const ShotRecord shot = shooter().Shots().back();
  // In the trace, nothing renumbers the grid between the release and the landing.
  std::vector<std::string> order;
  for (const auto& e : events_)
    if (e.value("ev", "") == "shot" || e.value("ev", "") == "landed" || e.value("ev", "") == "kit")
      order.push_back(e["ev"]);
  const auto release = std::find(order.rbegin(), order.rend(), "shot");
  ASSERT_NE(release, order.rend());
  ASSERT_NE(release, order.rbegin());
  EXPECT_EQ(*std::prev(release), "landed") << "a kit was stacked while the shot flew";
  EXPECT_TRUE(shot.complete);
  EXPECT_TRUE(shot.KeptItsPromise()) << "shown " << shot.shown << ", landed " << shot.landed;
  EXPECT_EQ(shot.ghost, shot.landed);
  EXPECT_LE(std::abs(grid::RowOf(shot.predicted) - grid::RowOf(shot.landed)), 1)
      << "predicted " << shot.predicted << " and landed " << shot.landed << " name one place";
  EXPECT_TRUE(RunUntil([&] { return Events("kit").size() > kits; }, 600)) << "the kit comes after the landing";
}

}  // namespace
}  // namespace popfall::testing
