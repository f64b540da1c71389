// The aim line in the real scene: it starts where the leaning bubble will, follows a short pull dimmed, and lets go of a target it no longer has.
#include <cmath>

#include "game/presentation/bubble_palette.h"
#include "game/shooting/aim_line.h"
#include "tests/game/shooting/shooting_scene_fixture.h"

namespace popfall::testing {
namespace {

using engine::Vec2;

LevelMap Rows(int rows) {
  LevelMap map{};
  for (int row = 0; row < rows; ++row)
    for (int col = 0; col < grid::MAX_COLS; ++col)
      if (!grid::IsOutsideWall(row, col)) map[grid::Index(row, col)] = 1 + (row + col) % 4;
  return map;
}

float OffLine(Vec2 p, Vec2 a, Vec2 b) {
  const Vec2 d = (b - a).Normalized(), v = p - a;
  return std::fabs(v.x * d.y - v.y * d.x);
}

class AimSceneTest : public ShootingSceneTest {
 protected:
  void SetUp() override {
    ShootingSceneTest::SetUp();
    StartRound();
    mesh().minRowsLoaded = 0;
  }
  void NewGrid(const LevelMap& map) {
    ASSERT_TRUE(RunUntil([&] { return ReadyToShoot(); }, 1500));
    LoadGrid(map);
  }
  Ball* Launcher() { return shooter().boxCatapult->CurrentBall(); }
};

// The aim swings from one side to the other and the finger lifts two to five
// frames later, while the bubble still leans towards the old pull: the drawn
// line starts at the bubble, and the flight runs along it.
TEST_F(AimSceneTest, AQuickReleaseFliesAlongTheDrawnLine) {
  for (int hold : {2, 3, 5}) {
    SCOPED_TRACE("released " + std::to_string(hold) + " frames after the swing");
    NewGrid(Rows(8));
    Hold(Vec2::FromAngle(125), 4);
    Hold(Vec2::FromAngle(65), hold);
    const AimLine& line = *aim().GetAimLine(0);
    ASSERT_GE(line.path.waypoints.size(), 2u);
    const Vec2 a = line.path.waypoints[0], b = line.path.waypoints[1];
    Ball* ball = Launcher();
    ASSERT_TRUE(ball);
    EXPECT_LT(Vec2::Distance(a, ball->transform().Position()), 1e-4f);
    const size_t before = shooter().Shots().size();
    Release();
    for (int i = 0; i < 4; ++i) {
      Frames(1);
      if (!ball->launched) break;
      EXPECT_LT(OffLine(ball->transform().Position(), a, b), 2e-3f) << "frame " << i;
    }
    ASSERT_TRUE(WaitForLanding(before));
    EXPECT_TRUE(shooter().Shots().back().KeptItsPromise());
  }
}

// After a shot, the next bubble is grabbed and pulled past the grab radius but
// short of the firing pull: the line shows this aim, in this bubble's colour,
// dimmed, with a mark where the pull starts to fire; no ghost, and letting go
// fires nothing.
TEST_F(AimSceneTest, AShortPullShowsTheCurrentAimDimmed) {
  NewGrid(Rows(8));
  const size_t first = shooter().Shots().size();
  Fire(Vec2::FromAngle(60));
  ASSERT_TRUE(WaitForLanding(first));
  ASSERT_TRUE(RunUntil([&] { return ReadyToShoot(); }, 1500));
  engine::Input& input = engine::Input::Of(*engine_);
  engine::Graphics& graphics = engine::Graphics::Of(*engine_);
  const Vec2 launcher = aim().LauncherPos();
  const Vec2 pull = graphics.WorldToCanvas(launcher + Vec2{0.5f, -0.9f});
  input.Feed(engine::InputEvent::Down(graphics.WorldToCanvas(launcher)));
  Frames(1);
  for (int i = 0; i < 3; ++i) {
    input.Feed(engine::InputEvent::Move(pull));
    Frames(1);
  }
  const AimLine& line = *aim().GetAimLine(0);
  ASSERT_TRUE(line.Shown());
  EXPECT_FALSE(line.armed);
  ASSERT_TRUE(line.fireCue);
  EXPECT_NEAR(line.fireCue->y, launcher.y - aim().minPullBack, 1e-4f);
  ASSERT_GE(line.path.waypoints.size(), 2u);
  const Vec2 drawn = (line.path.waypoints[1] - line.path.waypoints[0]).Normalized();
  const Vec2 aimed = aim().GetAimDirection(0).Normalized();
  EXPECT_NEAR(drawn.x, aimed.x, 1e-3f);
  EXPECT_NEAR(drawn.y, aimed.y, 1e-3f);
  EXPECT_LT(drawn.x, 0) << "the pull to the lower right aims up and to the left";
  ASSERT_TRUE(Launcher());
  const engine::Color expected = AimColorOf(Launcher()->GetBubbleColor());
  EXPECT_EQ(line.color.r, expected.r);
  EXPECT_EQ(line.color.g, expected.g);
  EXPECT_EQ(line.color.b, expected.b);
  EXPECT_FALSE(aim().ShownGhost().Visible());
  const size_t before = shooter().Shots().size();
  input.Feed(engine::InputEvent::Up(pull));
  Frames(2);
  EXPECT_EQ(shooter().Shots().size(), before);
}

// The grid goes away under a held aim: the line's target goes with it instead
// of staying on the last cell it found.
TEST_F(AimSceneTest, AnAimThatFindsNoCellClearsItsTarget) {
  NewGrid(Rows(8));
  Hold({0, 1}, 12);
  ASSERT_GE(aim().PredictedCell(0), 0);
  ASSERT_TRUE(aim().NearMissTarget());
  LoadGrid(LevelMap{});
  Hold({0, 1}, 1);
  EXPECT_EQ(aim().PredictedCell(0), -1);
  EXPECT_FALSE(aim().NearMissTarget());
  EXPECT_EQ(aim().GetAimLine(0)->GetTargetColor(), BallColors::NONE);
  Release();
  Frames(1);
}

}  // namespace
}  // namespace popfall::testing
