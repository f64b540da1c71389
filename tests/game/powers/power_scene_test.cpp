// Power-ups in the whole scene: loading from the inventory, the shot that carries
// one, what it destroys where it lands, and buying stock with tokens.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "game/core/game_event.h"
#include "game/powers/power_up_manager.h"
#include "game/presentation/black_hole_effect.h"
#include "game/presentation/gatling_gun_art.h"
#include "game/shooting/autoplay.h"
#include "game/progression/inventory_manager.h"
#include "tests/game/shooting/shooting_scene_fixture.h"

namespace popfall::testing {
namespace {

using engine::Vec2;

// Six blue rows, a red streak down the left and four reds in the middle of
// the bottom row: a shot straight up ends on red.
LevelMap BlueWithRedStreak() {
  LevelMap map{};
  for (int row = 0; row < 6; ++row)
    for (int col = 0; col < grid::MAX_COLS; ++col)
      if (!grid::IsOutsideWall(row, col)) map[grid::Index(row, col)] = static_cast<int>(BallColors::Blue);
  for (int row = 0; row < 5; ++row) map[grid::Index(row, 0)] = static_cast<int>(BallColors::Red);
  for (int col = 3; col <= 6; ++col) map[grid::Index(5, col)] = static_cast<int>(BallColors::Red);
  return map;
}

class PowerSceneTest : public ShootingSceneTest {
 protected:
  PowerUpManager& powers() { return *MasterManager::PowerUpManager(); }
  InventoryManager& inventory() { return InventoryManager::Of(*engine_); }

  void StartOnGrid() {
    StartRound();
    LoadGrid(BlueWithRedStreak());
    mesh().minRowsLoaded = 0;
    Frames(2);
    ASSERT_TRUE(RunUntil([&] { return ReadyToShoot(); }, 400));
  }
  void Hold(PowerUpTypes type, std::int32_t count) {
    const auto item = static_cast<InventoryItems>(type);
    inventory().AddItem(item, count - inventory().GetItemCount(item), true);
  }
  void LandAndCompare(PowerUpTypes type, Vec2 direction, size_t atLeast);
  std::set<int> Cells(const nlohmann::json& event) { return event["cells"].get<std::set<int>>(); }
};

// A powered shot traces the cells it is set to hit at the release and the
// cells it hit on landing: they are one set, and those bubbles are gone.
void PowerSceneTest::LandAndCompare(PowerUpTypes type, Vec2 direction, size_t atLeast) {
  StartOnGrid();
  Hold(type, 1);
  ASSERT_TRUE(powers().Fire(type));
  EXPECT_EQ(powers().CountHeld(type), 0);
  // While aiming, the rings light exactly what the landing will take.
  const std::vector<int> lit = FireNotingHighlights(direction);
  const auto events = Events("power");
  ASSERT_EQ(events.size(), 3u);
  EXPECT_EQ(events[0]["phase"], "loaded");
  EXPECT_EQ(events[1]["phase"], "thrown");
  EXPECT_EQ(events[2]["phase"], "landed");
  EXPECT_EQ(Cells(events[1]), Cells(events[2]));
  EXPECT_EQ(std::set<int>(lit.begin(), lit.end()), Cells(events[2])) << "the highlights showed the landing";
  EXPECT_GE(Cells(events[2]).size(), atLeast);
  for (int cell : Cells(events[2])) {
    const Ball* ball = mesh().SquareAt(cell)->CurrentBall();
    EXPECT_TRUE(!ball || !ball->IsIdle()) << "cell " << cell;
  }
}

// The screen darkens and bends around the cell it landed in, and lets go after 1.4 s.
TEST_F(PowerSceneTest, BlackHoleDestroysTheRingsItsReleaseShowed) {
  LandAndCompare(PowerUpTypes::BlackHole, {0, 1}, 5);
  const BlackHoleEffect* effect = BlackHoleEffect::Of(*engine_);
  ASSERT_TRUE(effect && effect->Running());
  const int cell = Events("landed").back()["cell"].get<int>();
  EXPECT_LT(Vec2::Distance(effect->screen.centre, mesh().CellWorldPosition(cell)), 0.05f);
  Seconds(1.5f);
  EXPECT_FALSE(effect->Running());
}

// Straight up the aim line ends on red: every red on screen goes, far ones too, and no blue.
TEST_F(PowerSceneTest, RainbowDestroysTheAimedColourItsReleaseShowed) {
  LandAndCompare(PowerUpTypes::Rainbow, {0, 1}, 8);
  for (int cell : Cells(Events("power").back()))
    EXPECT_TRUE(grid::ColOf(cell) == 0 || grid::RowOf(cell) == 5) << cell;
}

// One power per bubble, one item per load, only while a round waits for the shot.
TEST_F(PowerSceneTest, LoadingNeedsAHeldItemAndAnUnpoweredWaitingBubble) {
  StartOnGrid();
  EXPECT_FALSE(powers().Fire(PowerUpTypes::BlackHole));  // none held
  Hold(PowerUpTypes::BlackHole, 2);
  Hold(PowerUpTypes::Rainbow, 1);
  EXPECT_TRUE(powers().CanFire(PowerUpTypes::BlackHole));
  EXPECT_FALSE(powers().CanFire(PowerUpTypes::Fennick));  // an ability is not loaded from stock
  ASSERT_TRUE(powers().Fire(PowerUpTypes::BlackHole));
  EXPECT_FALSE(powers().Fire(PowerUpTypes::BlackHole));  // already carries one
  EXPECT_FALSE(powers().Fire(PowerUpTypes::Rainbow));
  EXPECT_EQ(powers().CountHeld(PowerUpTypes::BlackHole), 1);
  EXPECT_EQ(powers().CountHeld(PowerUpTypes::Rainbow), 1);
  EXPECT_EQ(shooter().boxCatapult->CurrentBall()->PowerType(), PowerUpTypes::BlackHole);
  // The bubble in flight takes no second power.
  const size_t before = shooter().Shots().size();
  Fire({0, 1});
  EXPECT_FALSE(powers().Fire(PowerUpTypes::Rainbow));
  ASSERT_TRUE(WaitForLanding(before));
  EXPECT_EQ(powers().CountHeld(PowerUpTypes::Rainbow), 1);
}

TEST_F(PowerSceneTest, KeysLoadTheHeldPowerUpOfTheirNumber) {
  StartOnGrid();
  Hold(PowerUpTypes::Rainbow, 1);
  engine::Input::Of(*engine_).Feed(engine::InputEvent::KeyPress(engine::Key::Digit1));  // no black hole held
  Frames(2);
  EXPECT_EQ(shooter().boxCatapult->CurrentBall()->PowerType(), PowerUpTypes::NONE);
  engine::Input::Of(*engine_).Feed(engine::InputEvent::KeyPress(engine::Key::Digit2));
  Frames(2);
  EXPECT_EQ(shooter().boxCatapult->CurrentBall()->PowerType(), PowerUpTypes::Rainbow);
  EXPECT_EQ(powers().CountHeld(PowerUpTypes::Rainbow), 0);
}

// Three items per purchase for the price; too few tokens leaves tokens, stock
// and the round as they were (the round is never left paused).
TEST_F(PowerSceneTest, PurchaseWithTooFewExactAndEnoughTokens) {
  StartOnGrid();
  struct Case {
    std::int32_t tokens;
    PurchaseResult result;
    std::int32_t tokensAfter, itemsAfter;
  };
  const Case cases[] = {
      {99, PurchaseResult::CannotAfford, 99, 0},
      {100, PurchaseResult::Done, 0, 3},
      {250, PurchaseResult::Done, 150, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tokens);
    Hold(PowerUpTypes::Rainbow, 0);
    inventory().AddItem(InventoryItems::Tokens, c.tokens - inventory().GetItemCount(InventoryItems::Tokens), true);
    EXPECT_EQ(powers().Buy(PowerUpTypes::Rainbow), c.result);
    EXPECT_EQ(inventory().GetItemCount(InventoryItems::Tokens), c.tokensAfter);
    EXPECT_EQ(powers().CountHeld(PowerUpTypes::Rainbow), c.itemsAfter);
    EXPECT_TRUE(Playing());
  }
  // The line extender is priced as the gatling gun, and is not sold on its own.
  EXPECT_EQ(powers().GetGenericPowerupValue(PowerUpTypes::LineExtender), powers().costGatlingGun);
  EXPECT_EQ(powers().GetGenericPowerupValue(PowerUpTypes::Fennick), 0);
  EXPECT_EQ(powers().Buy(PowerUpTypes::LineExtender), PurchaseResult::NotAvailable);
  EXPECT_TRUE(powers().ForSale(PowerUpTypes::GatlingGun));
}

// Events of the gatling gun with the given phase, by bullet number.
std::map<int, std::set<int>> BulletCells(const std::vector<nlohmann::json>& events, const char* phase) {
  std::map<int, std::set<int>> out;
  for (const auto& e : events)
    if (e["type"] == "GatlingGun" && e["phase"] == phase && e.contains("num"))
      out[e["num"].get<int>()] = e["cells"].get<std::set<int>>();
  return out;
}

// A burst: every bullet pops the bubble the rings marked the frame before it
// left (its release's cells equal its landing's, bullet by bullet), the burst
// stops at fifteen and goes on by itself after the finger lifts, the round is
// never blocked, and a plain bubble follows the gun's.
TEST_F(PowerSceneTest, GatlingBurstPopsWhatEachBulletsRingsShowed) {
  StartOnGrid();
  Hold(PowerUpTypes::GatlingGun, 1);
  ASSERT_TRUE(powers().Fire(PowerUpTypes::GatlingGun));
  EXPECT_TRUE(shooter().CurrentBallIsGatling());
  EXPECT_TRUE(shooter().gunObject->Shown());
  std::map<int, std::set<int>> litBefore;
  for (int frame = 0; frame < 60; ++frame) {
    const std::vector<int>& lit = aim().Highlights()->Cells();
    const std::set<int> shown(lit.begin(), lit.end());
    const size_t before = BulletCells(Events("power"), "thrown").size();
    ShootingSceneTest::Hold({frame < 30 ? -0.3f : 0.25f, 1}, 1);
    const auto thrown = BulletCells(Events("power"), "thrown");
    if (thrown.size() > before) litBefore[static_cast<int>(thrown.size())] = shown;
    EXPECT_TRUE(Playing()) << "frame " << frame;
  }
  Release();
  ASSERT_TRUE(RunUntil([&] { return BulletCells(Events("power"), "landed").size() == 15; }, 600));
  Frames(20);
  const auto thrown = BulletCells(Events("power"), "thrown"), landed = BulletCells(Events("power"), "landed");
  EXPECT_EQ(thrown.size(), 15u);
  EXPECT_EQ(thrown, landed);
  int hits = 0;
  for (const auto& [num, cells] : litBefore) {
    EXPECT_EQ(cells, thrown.at(num)) << "bullet " << num;
    hits += !cells.empty();
  }
  EXPECT_GE(hits, 10);
  EXPECT_FALSE(powers().StartedGatling());
  EXPECT_FALSE(shooter().gunObject->gameObject().activeSelf());
  EXPECT_FALSE(shooter().BulletsInFlight());
  EXPECT_TRUE(RunUntil([&] { return ReadyToShoot() && !shooter().CurrentBallIsGatling(); }, 300));
  EXPECT_EQ(shooter().boxCatapult->CurrentBall()->PowerType(), PowerUpTypes::NONE);
  EXPECT_TRUE(shooter().Shots().empty()) << "bullets are no shots";
}

// A burst cut short by the round's end leaves nothing behind: no count, no
// gun, no bullets, and nothing fires later.
TEST_F(PowerSceneTest, InterruptedGatlingBurstIsNotCarriedOn) {
  StartOnGrid();
  Hold(PowerUpTypes::GatlingGun, 1);
  ASSERT_TRUE(powers().Fire(PowerUpTypes::GatlingGun));
  ShootingSceneTest::Hold({0, 1}, 20);
  ASSERT_TRUE(powers().StartedGatling());
  ASSERT_TRUE(shooter().BulletsInFlight());
  Release();
  GameEvent::Instance()->SetGameStatus(GameState::GameOver);
  ASSERT_TRUE(RunUntil([&] { return !Events("round_end").empty(); }, 600));
  const size_t thrown = BulletCells(Events("power"), "thrown").size();
  EXPECT_FALSE(powers().StartedGatling());
  EXPECT_FALSE(shooter().BulletsInFlight());
  EXPECT_FALSE(shooter().gunObject->gameObject().activeSelf());
  Frames(120);
  EXPECT_EQ(BulletCells(Events("power"), "thrown").size(), thrown);
}

// The bot spends a held power-up when no plain shot pops, through the key a
// player presses, and the powered shot lands as its ghost and rings showed.
TEST_F(PowerSceneTest, TheBotLoadsAHeldPowerUpWhenNoPlainShotPops) {
  engine_->Service<AutoplaySettings>().enabled = true;
  StartRound();
  LevelMap map{};
  for (int row = 0; row < 6; ++row)
    for (int col = 0; col < grid::MAX_COLS; ++col)
      if (!grid::IsOutsideWall(row, col)) map[grid::Index(row, col)] = static_cast<int>(BallColors::Blue);
  shooter().scriptedOrder = {BallColors::Red, BallColors::Yellow, BallColors::Red, BallColors::Yellow};
  LoadGrid(map);
  mesh().minRowsLoaded = 0;
  Hold(PowerUpTypes::BlackHole, 1);
  ASSERT_TRUE(RunUntil([&] { return Events("power").size() >= 3; }, 1500)) << "loaded, thrown, landed";
  const auto events = Events("power");
  EXPECT_EQ(events[0]["phase"], "loaded");
  EXPECT_EQ(events[0]["type"], "BlackHole");
  EXPECT_EQ(powers().CountHeld(PowerUpTypes::BlackHole), 0);
  EXPECT_FALSE(Cells(events[2]).empty());
  EXPECT_TRUE(shooter().Shots().back().KeptItsPromise());
}

}  // namespace
}  // namespace popfall::testing
