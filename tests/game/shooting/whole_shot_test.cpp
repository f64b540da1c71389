// A shot from an input script through the real scene, its replay, and the shooter queue's swap and combo.
#include <functional>
#include <string>

#include "engine/input/input_script.h"
#include "game/core/state_hash.h"
#include "game/shooting/shooter_layout.h"
#include "tests/game/shooting/shooting_scene_fixture.h"

namespace popfall::testing {
namespace {

using engine::Vec2;

// Blue rows with a red pair above the launcher: a red shot straight up pops three.
LevelMap RedPairAbove() {
  LevelMap map{};
  for (int row = 0; row < 6; ++row)
    for (int col = 0; col < grid::MAX_COLS; ++col)
      if (!grid::IsOutsideWall(row, col)) map[grid::Index(row, col)] = static_cast<int>(BallColors::Blue);
  map[grid::Index(5, 5)] = static_cast<int>(BallColors::Red);
  map[grid::Index(6, 5)] = static_cast<int>(BallColors::Red);
  return map;
}

class WholeShotTest : public ShootingSceneTest {
 protected:
  // Builds the round with red bubbles queued, loads the grid once the launcher
  // is ready, then plays `script` (frames counted from that moment).
  void PlayScript(const std::string& script) {
    Build();
    MasterManager::MainScript()->scriptedOrder = {BallColors::Red, BallColors::Red, BallColors::Green,
                                                  BallColors::Yellow};
    ASSERT_TRUE(RunUntil([&] { return ReadyToShoot(); }, 4000));
    LoadGrid(RedPairAbove());
    mesh().minRowsLoaded = 0;  // no kit stacked above, which would move the map's rows down
    const uint64_t start = engine_->time().frameCount;
    engine::ParsedScript parsed = engine::ParseInputScript(script);
    ASSERT_FALSE(parsed.error);
    for (auto& e : parsed.events) e.frame += start;
    auto player = std::make_shared<engine::ScriptPlayer>(parsed.events);
    engine::Input::Of(*engine_).AddSource([player](engine::Input& in, uint64_t frame) { player->Feed(in, frame); });
    Frames(400);
  }
};

// Touch 3 units above the launcher (canvas 540, 1176 on the fitted camera), hold, release.
const char* STRAIGHT_UP = "2 down 540 1176\n3 move 540 1176\n14 move 540 1176\n15 up 540 1176\n";

TEST_F(WholeShotTest, ScriptedShotFliesLandsInItsGhostAndPops) {
  PlayScript(STRAIGHT_UP);
  const auto shots = Events("shot");
  const auto landed = Events("landed");
  ASSERT_EQ(shots.size(), 1u);
  ASSERT_EQ(landed.size(), 1u);
  EXPECT_NEAR(shots[0]["dir"][0].get<float>(), 0.0f, 0.02f);
  EXPECT_EQ(landed[0]["cell"], shots[0]["ghost"]);
  EXPECT_EQ(landed[0]["bounces"], 0);
  const auto pops = Events("pop");
  ASSERT_FALSE(pops.empty());
  EXPECT_EQ(pops[0]["count"], 3);
  EXPECT_EQ(LevelData::Of(*engine_).map[grid::Index(5, 5)], 0);
  EXPECT_EQ(hub().GameStatus(), GameState::Playing);
  // The queue moved on: the second red is in the launcher, the next box refilled.
  ASSERT_TRUE(shooter().boxCatapult->CurrentBall());
  EXPECT_EQ(shooter().boxCatapult->CurrentBall()->BubbleColor(), BallColors::Red);
  EXPECT_TRUE(shooter().boxSecond->CurrentBall());
  EXPECT_GE(shooter().GetCombo(), 1);
}

TEST_F(WholeShotTest, SameSeedAndScriptReplayTheSameMap) {
  const std::string script = std::string(STRAIGHT_UP) +
                             "80 down 300 1000\n81 move 300 1000\n93 move 300 1000\n94 up 300 1000\n"
                             "170 down 820 1050\n171 move 820 1050\n183 move 820 1050\n184 up 820 1050\n";
  PlayScript(script);
  const uint64_t first = MapHash(LevelData::Of(*engine_).map);
  const auto firstShots = Events("landed").size();
  TearDown();
  SetUp();
  events_.clear();
  PlayScript(script);
  EXPECT_EQ(MapHash(LevelData::Of(*engine_).map), first);
  EXPECT_EQ(Events("landed").size(), firstShots);
  EXPECT_GE(firstShots, 2u);
}

// After a push-up the next box is empty when the swap movement ends: the
// launcher's bubble still becomes ready and the refill lock clears.
TEST_F(ShootingSceneTest, PushUpEndsWithTheLauncherReady) {
  StartRound();
  Ball* launcher = shooter().boxCatapult->CurrentBall();
  ASSERT_TRUE(launcher);
  EXPECT_TRUE(launcher->newBall);
  EXPECT_FALSE(shooter().waitForAnim);
  EXPECT_TRUE(shooter().boxSecond->CurrentBall());
}

TEST_F(ShootingSceneTest, SwapTradesBubblesUnlessTheLauncherCarriesAPower) {
  StartRound();
  Ball* a = shooter().boxCatapult->CurrentBall();
  Ball* b = shooter().boxSecond->CurrentBall();
  ASSERT_TRUE(a && b);
  shooter().SwapBall();
  Seconds(0.5f);
  EXPECT_EQ(shooter().boxCatapult->CurrentBall(), b);
  EXPECT_EQ(shooter().boxSecond->CurrentBall(), a);
  EXPECT_TRUE(b->newBall);
  EXPECT_FALSE(shooter().waitForAnim);
  b->AttachPower(PowerUpTypes::Rainbow);
  shooter().SwapBall();
  Seconds(0.5f);
  EXPECT_EQ(shooter().boxCatapult->CurrentBall(), b);
  b->AttachPower(PowerUpTypes::NONE);
}

// The player's ways to swap, through the scene's real input: a tap on the next
// box, the Down key, the right button; and the taps that must not swap.
TEST_F(ShootingSceneTest, PlayerSwapsByTappingTheNextBoxOrByAKey) {
  using engine::InputEvent;
  struct Case {
    const char* name;
    std::function<void()> press;
    bool overInterface;
    bool swaps;
  };
  auto tapAt = [this](Vec2 world) {
    return [this, world] {
      const Vec2 at = engine::Graphics::Of(*engine_).WorldToCanvas(world);
      engine::Input::Of(*engine_).Feed(InputEvent::Down(at));
      Frames(1);
      engine::Input::Of(*engine_).Feed(InputEvent::Up(at));
    };
  };
  auto key = [this](engine::Key k) {
    return [this, k] {
      engine::Input::Of(*engine_).Feed(InputEvent::KeyPress(k));
      Frames(1);
      engine::Input::Of(*engine_).Feed(InputEvent::KeyRelease(k));
    };
  };
  const Vec2 nextBox = shooter_layout::NEXT_BOX_POS;
  const Case cases[] = {
      {"tap on the next box", tapAt(nextBox), false, true},
      {"tap at the edge of the next box", tapAt(nextBox + Vec2{0.5f, 0}), false, true},
      {"Down key", key(engine::Key::Down), false, true},
      {"right button", key(engine::Key::SecondaryButton), false, true},
      {"tap on the next box under a control", tapAt(nextBox), true, false},
      {"tap beside the next box", tapAt(nextBox + Vec2{-1.0f, 0}), false, false},
      {"tap on the launcher", tapAt(shooter_layout::LAUNCHER_POS), false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    StartRound();
    engine::Input::Of(*engine_).SetPointerOverUIQuery([&c](Vec2) { return c.overInterface; });
    Ball* launcher = shooter().boxCatapult->CurrentBall();
    Ball* next = shooter().boxSecond->CurrentBall();
    ASSERT_TRUE(launcher && next);
    c.press();
    Seconds(0.5f);
    EXPECT_EQ(shooter().boxCatapult->CurrentBall(), c.swaps ? next : launcher);
    EXPECT_TRUE(Events("shot").empty()) << "a swap is never a shot";
    TearDown();
  }
}

// A release that fires nothing (swap still running) is quiet and leaves the bubble.
TEST_F(ShootingSceneTest, ReleaseDuringSwapFiresNothing) {
  StartRound();
  Ball* launcherBefore = shooter().boxCatapult->CurrentBall();
  shooter().SwapBall();
  ASSERT_TRUE(shooter().waitForAnim);
  Fire({0, 1}, 4);
  EXPECT_TRUE(Events("shot").empty());
  EXPECT_FALSE(launcherBefore->launched);
}

TEST_F(ShootingSceneTest, ComboIsCappedAtFive) {
  StartRound();
  for (int i = 0; i < 9; ++i) shooter().AddToCombo();
  EXPECT_EQ(shooter().GetCombo(), 9);
  EXPECT_EQ(shooter().GetComboCapped(), 5);
  shooter().EndCombo();
  EXPECT_EQ(shooter().GetCombo(), 1);
  EXPECT_EQ(shooter().GetComboCapped(), 1);
}

}  // namespace
}  // namespace popfall::testing

namespace popfall::testing {
namespace {

// A shot that ends where no cell can take it pops once and goes back to the
// pool once: an empty field (no cell touches a bubble) at the top, and a
// ricochet's end in the open. Twice on the pool's stack, one object would
// later be handed out as two bubbles.
TEST_F(ShootingSceneTest, AShotWithNowhereToSnapReturnsToThePoolOnce) {
  struct Case {
    const char* name;
    PowerUpTypes power;
  } cases[] = {{"plain, at the top", PowerUpTypes::NONE}, {"ricochet, at its count", PowerUpTypes::Ostrel}};
  StartRound();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LoadGrid(LevelMap{});
    mesh().minRowsLoaded = 0;
    ASSERT_TRUE(RunUntil([&] { return ReadyToShoot(); }, 400));
    shooter().boxCatapult->CurrentBall()->AttachPower(c.power);
    engine::LogCapture log;
    const size_t before = shooter().Shots().size();
    Fire({0.2f, 1});
    ASSERT_TRUE(RunUntil([&] { return shooter().Shots().size() > before && !shooter().Shots().back().Flying(); }, 1500));
    Frames(3);
    EXPECT_EQ(shooter().Shots().back().landed, -1);
    EXPECT_FALSE(log.Contains("returned to the pool twice"));
  }
}

}  // namespace
}  // namespace popfall::testing
