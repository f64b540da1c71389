// Row advance: kits stacked above without moving the rows in view, the drop timer, the height check and what holds the timers.
#include <map>

#include "tests/game/playfield/endless_fixture.h"

namespace popfall {
namespace {

using RowAdvance = EndlessTest;

// Writes colours to the level map only and leaves cells outside the wall empty. Callers run
// LoadGrid() afterwards to get bubbles from it.
void FillRows(LevelData& level, int rows, int color) {
  level.Clear();
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < 11; ++c)
      if (!grid::IsOutsideWall(r, c)) level.map[grid::Index(r, c)] = color;
}

// Counts the events of one name, where the fixture's EventCount adds up a field of them.
int Count(const std::vector<nlohmann::json>& events, const char* name) {
  int n = 0;
  for (const auto& e : events) n += e["ev"] == name;
  return n;
}

TEST_F(RowAdvance, KitIsStackedWhenFewerThanFifteenRowsWaitAboveAndTheOldBubblesStayPut) {
  for (int rows : {20, 19}) {
    // Five rows are in view, so 20 rows leave 15 waiting, which is enough, and 19 leave 14, which
    // brings in a kit. The pair pins both sides of the limit.
    const bool stacks = rows - 5 < 15;
    SetUp();
    // Colour 2 differs from the old rows' 1 (red), so old and new bubbles can be told apart below.
    Write("Kits/Small", Rows(4, 2));
    kits_->kitLevels = {{3, {"Kits/Small"}}};
    FillRows(LevelData::Of(*engine_), rows, 1);
    LoadGrid();
    ASSERT_EQ(mesh_->GetBubbleDisplayingCount(), 5) << rows;
    std::map<Ball*, engine::Vec2> before;
    for (Ball* ball : mesh_->ActiveBalls()) before[ball] = ball->transform().Position();
    ASSERT_TRUE(mesh_->UpdateMapHeight(false)) << rows;
    EXPECT_EQ(Count(events_, "kit"), stacks ? 1 : 0) << rows;
    // Despite its name the count is in rows: 20 full rows give 20, and the small kit adds its
    // four.
    EXPECT_EQ(mesh_->GetBubbleCount(), rows + (stacks ? 4 : 0)) << rows;
    EXPECT_EQ(mesh_->GetBubbleDisplayingCount(), 5) << rows;
    EXPECT_TRUE(mesh_->IsAtTarget()) << rows << ": nothing in view moves";
    int moved = 0, kept = 0;
    for (auto [ball, at] : before) {
      // Bubbles are pooled, so an old pointer may have left the grid or come back as part of the
      // new kit. Those are skipped here, and the kept count below then fails if there were any.
      if (!mesh_->IsSubscribed(ball) || ball->BubbleColor() != BallColors::Red) continue;
      ++kept;
      moved += (ball->transform().Position() - at).Length() > 1e-4f;
    }
    EXPECT_EQ(kept, static_cast<int>(before.size())) << rows << ": the old bubbles are reused";
    EXPECT_EQ(moved, 0) << rows;
    if (stacks) {
      EXPECT_EQ(LevelData::Of(*engine_).map[0], 2) << "the new kit sits on top";
    }
    TearDown();
  }
}

TEST_F(RowAdvance, HeightCheckLowersToFiveRowsAndOneMoreForADrop) {
  struct Case {
    int shown;
    bool moveDownOne;
    int rowsMoved;
  };
  // The rows moved are those missing from five plus one for a drop: 3 shown with a drop gives 2 +
  // 1 = 3.
  const Case cases[] = {{5, false, 0}, {5, true, 1}, {3, false, 2}, {3, true, 3}};
  for (const Case& c : cases) {
    SetUp();
    // Thirty rows leave at least 25 above the view, well over the fifteen that would call for a
    // kit, so only the lowering changes the anchor.
    FillRows(LevelData::Of(*engine_), 30, 1);
    LoadGrid();
    // Fewer rows in view, as after pops at the bottom: the anchor sits higher.
    engine::Vec2 at = mesh_->targetPos;
    at.y += 0.6f * (5 - c.shown);
    // Target and parent are set together so that no slide is pending when the rows in view are
    // counted.
    mesh_->targetPos = at;
    mesh_->meshParent->transform().SetPosition(at);
    ASSERT_EQ(mesh_->GetBubbleDisplayingCount(), c.shown);
    ASSERT_TRUE(mesh_->UpdateMapHeight(c.moveDownOne));
    EXPECT_NEAR(at.y - mesh_->targetPos.y, 0.6f * c.rowsMoved, 1e-4f) << c.shown << " " << c.moveDownOne;
    TearDown();
  }
}

TEST_F(RowAdvance, OneExpiryOfTheDropTimerLowersTheGridOneRowOnceALauncherBubbleIsThere) {
  FillRows(LevelData::Of(*engine_), 30, 1);
  LoadGrid();
  // The drop interval is 2 seconds: 19 steps of 0.1 reach 1.9 / 2 = 0.95, and the 0.15 step goes
  // past the end at 2.05.
  kits_->difficultySets = {{0, 2.0f, 100, 100}};
  Load(BallColors::Red);
  const float start = mesh_->targetPos.y;
  for (int i = 0; i < 19; ++i) mesh_->UpdateMap(0.1f);
  EXPECT_EQ(mesh_->targetPos.y, start) << "progress 0.95: not yet";
  EXPECT_GT(mesh_->shakeOffset.Length(), 0.0f) << "it shakes before it drops";
  mesh_->UpdateMap(0.15f);
  EXPECT_NEAR(start - mesh_->targetPos.y, 0.6f, 1e-4f);
  EXPECT_EQ(Count(events_, "row_advance"), 1);
  // The timer restarts from zero; the 0.05 seconds of overrun are not carried into the next drop.
  EXPECT_EQ(mesh_->meshMovementTimer, 0.0f);
  EXPECT_EQ(mesh_->shakeOffset, engine::Vec2{});

  // With the launcher empty the timer runs out but the drop waits for a bubble.
  mesh_->meshParent->transform().SetPosition(mesh_->targetPos);
  catapult_->CurrentBall()->ReturnToPool();
  const float second = mesh_->targetPos.y;
  // Three seconds pass, more than one interval, without a drop.
  for (int i = 0; i < 30; ++i) mesh_->UpdateMap(0.1f);
  EXPECT_EQ(mesh_->targetPos.y, second);
  Load(BallColors::Blue);
  // A step this short is enough because the expiry was kept while the launcher was empty. The wait
  // still costs one row, not more.
  mesh_->UpdateMap(0.01f);
  EXPECT_NEAR(second - mesh_->targetPos.y, 0.6f, 1e-4f);
}

TEST_F(RowAdvance, PowerInTheLauncherHoldsEveryTimerAndAnEmptyOneOnlyTheSpecials) {
  struct Case {
    const char* what;
    bool loaded;
    PowerUpTypes power;
    bool dropCounts, specialsCount;
  };
  const Case cases[] = {
      {"plain bubble", true, PowerUpTypes::NONE, true, true},
      {"power bubble", true, PowerUpTypes::BlackHole, false, false},
      {"empty launcher (a shot in flight)", false, PowerUpTypes::NONE, true, false},
  };
  for (const Case& c : cases) {
    SetUp();
    FillRows(LevelData::Of(*engine_), 30, 1);
    LoadGrid();
    // Intervals of 50 are far beyond the one second played below, so no timer expires and resets
    // before it is read.
    kits_->difficultySets = {{0, 50, 50, 50}};
    if (c.loaded) Load(BallColors::Red, c.power);
    // Ten steps of 0.1 bring a running timer to 1.0, while a held one stays at 0.
    for (int i = 0; i < 10; ++i) mesh_->UpdateMap(0.1f);
    EXPECT_NEAR(mesh_->meshMovementTimer, c.dropCounts ? 1.0f : 0.0f, 1e-4f) << c.what;
    EXPECT_NEAR(mesh_->infectionTimer, c.specialsCount ? 1.0f : 0.0f, 1e-4f) << c.what;
    EXPECT_NEAR(mesh_->glitchTimer, c.specialsCount ? 1.0f : 0.0f, 1e-4f) << c.what;
    TearDown();
  }
}

TEST_F(RowAdvance, ShortLevelKeepsItsTopRowInTheTopBand) {
  mesh_->isChallengeMode = true;  // seven rows wanted, three there
  FillRows(LevelData::Of(*engine_), 3, 1);
  LoadGrid();
  EXPECT_FLOAT_EQ(mesh_->targetPos.y, grid::ON_SCREEN_Y) << "never pushed down";
  // The pass only drops what has no hold on the top band, so a grid pushed below it would lose all
  // its bubbles. The two frames let queued drops show up as events.
  mesh_->SeekAndDestroyAloneBall();
  Frames(2);
  EXPECT_EQ(Count(events_, "drop"), 0) << "the connectivity pass finds it held";
  EXPECT_EQ(mesh_->GetIdleBallCount(), static_cast<int>(mesh_->ActiveBalls().size()));
}

}  // namespace
}  // namespace popfall
