// Matches, the timed pop wave, the connectivity pass and falling, through the real per-frame queues.
#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "game/playfield/kill_line.h"
#include "game/shooting/shooter_layout.h"
#include "tests/game/playfield/playfield_fixture.h"

namespace popfall {
namespace {

using Matching = PlayfieldTest;

struct Cell {
  int row, col;
};

TEST_F(Matching, ThreeOfAColourPopAndTwoDoNot) {
  struct Case {
    const char* what;
    std::vector<Cell> reds;  // placed before the red shot lands at (2, 4)
    int popped;
  };
  const Case cases[] = {
      {"one touching red: a pair stays", {{1, 4}}, 0},
      {"two touching reds", {{1, 4}, {2, 5}}, 3},
      // (0, 5) joins through (1, 4), and (3, 4) sits on the row below: the group crosses odd and even rows.
      {"a group across four rows", {{0, 5}, {1, 4}, {3, 4}}, 4},
  };
  for (const Case& c : cases) {
    SetUp();
    Ball* blue = Place(0, 4, BallColors::Blue);
    Place(0, 3, BallColors::Blue);  // keeps the blue alive once the reds are gone
    std::vector<Ball*> reds;
    for (Cell cell : c.reds) reds.push_back(Place(cell.row, cell.col, BallColors::Red));
    Ball* shot = Land(2, 4, BallColors::Red);
    Frames(30);
    EXPECT_EQ(EventCount("pop", "count"), c.popped) << c.what;
    EXPECT_EQ(At(0, 4), blue) << c.what << ": another colour never joins";
    const bool popped = c.popped > 0;
    EXPECT_EQ(At(2, 4) == nullptr, popped) << c.what;
    for (Cell cell : c.reds) {
      EXPECT_EQ(At(cell.row, cell.col) == nullptr, popped) << c.what;
      EXPECT_EQ(LevelData::Of(*engine_).GetBallValue(grid::Index(cell.row, cell.col)), popped ? 0 : 1) << c.what;
    }
    if (!popped) {
      EXPECT_TRUE(shot->IsIdle()) << c.what;
    }
    TearDown();
  }
}

TEST_F(Matching, QueueIsWorkedOffOverFramesWithTheWaveFromTheLanding) {
  // A row of five reds and the shot below the middle: five pops are carried out as 3, 1, 1... of the queue.
  for (int col = 2; col <= 6; ++col) Place(0, col, BallColors::Red);
  Land(1, 4, BallColors::Red);
  engine_->Tick(1.0f / 60);
  EXPECT_EQ(mesh_->ExecutionList().size(), 3u) << "every other queued pop waits for the next frame";
  int destroying = 0;
  for (Ball* ball : mesh_->ActiveBalls()) destroying += ball->IsDestroyed();
  EXPECT_EQ(destroying, 3);
  Frames(3);
  EXPECT_TRUE(mesh_->ExecutionList().empty());
  EXPECT_TRUE(Ball::PlayingBubblePFX(*engine_, engine_->time().time)) << "the wave is still running";
  Frames(60);
  EXPECT_FALSE(Ball::PlayingBubblePFX(*engine_, engine_->time().time));
  EXPECT_TRUE(mesh_->ActiveBalls().empty());
}

TEST_F(Matching, AnIslandDropsUnlessAnchoredToTheTopRow) {
  for (bool anchored : {false, true}) {
    SetUp();
    Place(0, 5, BallColors::Blue);
    Place(0, 6, BallColors::Blue);  // a lone top-row bubble would fall by itself
    Place(1, 3, BallColors::Red);
    Place(1, 4, BallColors::Red);
    // Greens held only by the reds...
    Place(2, 4, BallColors::Green);
    Place(2, 5, BallColors::Green);
    Place(3, 4, BallColors::Yellow);
    // ...or also by a chain up to a top-row bubble.
    if (anchored) {
      Place(2, 6, BallColors::Green);
      Place(1, 6, BallColors::Purple);
      Place(0, 7, BallColors::Blue);
    }
    Land(1, 5, BallColors::Red);
    Frames(90);
    EXPECT_EQ(EventCount("pop", "count"), 3) << (anchored ? "anchored" : "island");
    EXPECT_EQ(EventCount("drop", "count"), anchored ? 0 : 3) << (anchored ? "anchored" : "island");
    EXPECT_NE(At(0, 5), nullptr) << "the top row holds";
    EXPECT_EQ(At(2, 4) != nullptr, anchored);
    EXPECT_EQ(At(3, 4) != nullptr, anchored);
    EXPECT_EQ(LevelData::Of(*engine_).GetBallValue(grid::Index(2, 5)) != 0, anchored);
    TearDown();
  }
}

// Falls used to fly out through the side walls and pass the kill line outside
// its trigger, uncounted.
TEST_F(Matching, FallingBubblesStayBetweenTheWallsAllTheWayDown) {
  struct Case {
    int col;
    float push;  // sideways speed towards the near wall, world units per second
  };
  for (const Case c : {Case{0, -3}, Case{10, 3}, Case{5, 6}}) {
    SetUp();
    Ball* ball = Place(0, c.col, BallColors::Red);
    ball->StartFall();
    Frames(1);
    ASSERT_TRUE(ball->IsFalling());
    ball->velocity.x = c.push;
    float widest = 0;
    while (ball->IsFalling() && ball->transform().Position().y > KillLine::LINE_Y - 1) {
      widest = std::max(widest, std::fabs(ball->transform().Position().x));
      Frames(1);
    }
    // Mirrored back at the border line, well inside the kill line's trigger.
    EXPECT_LE(widest, shooter_layout::RIGHT_BORDER + 0.001f) << "column " << c.col;
    TearDown();
  }
}

TEST_F(Matching, BubblesAlreadyPoppingOrFallingNeverJoinAMatch) {
  Ball* popping = Place(1, 4, BallColors::Red);
  Ball* falling = Place(2, 5, BallColors::Red);
  Place(0, 3, BallColors::Blue);
  mesh_->ConnectNearBallsGlobal(false);
  popping->SetState(BallStates::Destroying);
  falling->StartFall();
  Land(2, 4, BallColors::Red);
  EXPECT_EQ(EventCount("pop", "count"), 0) << "only the shot is Idle: no group of three";
}

TEST_F(Matching, ShotWithNowhereToLandPopsInsteadOfStaying) {
  Square* target = mesh_->GetSquare(1, 4);
  Place(1, 4, BallColors::Blue);
  Ball* shot = mesh_->CreateBall(target->transform().Position() + engine::Vec2{0, -0.2f}, BallColors::Red, true, 0);
  shot->PullToMesh(target->Index());  // its cell is taken and the grid offers no other
  EXPECT_FALSE(mesh_->IsSubscribed(shot));
  EXPECT_FALSE(shot->gameObject().activeSelf()) << "back in the pool, not stranded on screen";
}


TEST_F(Matching, ShotPoppedAtOnceGoesBackToThePoolOnce) {
  struct Case {
    const char* what;
    int row;  // where it snapped: on screen, or above the screen
    bool launched;
  };
  const Case cases[] = {{"snapped on screen", 3, false}, {"still flying", 3, true}, {"above the screen", -3, false}};
  for (const Case& c : cases) {
    SetUp();
    Ball* shot = mesh_->CreateBall({0, grid::ON_SCREEN_Y - 0.6f * c.row}, BallColors::Red, true, 0);
    shot->launched = c.launched;
    const size_t pooled = pool_->PooledBallCount();
    engine::LogCapture log;
    shot->PopNow();
    EXPECT_EQ(pool_->PooledBallCount(), pooled + 1) << c.what;
    EXPECT_FALSE(log.Contains(engine::LogLevel::Error, "twice")) << c.what;
    // Two bubbles taken from the pool now are two objects.
    Ball* a = mesh_->CreateBall({}, BallColors::Red, true, 0);
    Ball* b = mesh_->CreateBall({}, BallColors::Blue, true, 0);
    EXPECT_NE(a, b) << c.what;
    TearDown();
  }
}

}  // namespace
}  // namespace popfall
