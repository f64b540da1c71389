// Two engines in one process keep their own game state: the level map and kit
// cache, the pop wave's end, the forced kit and challenge, the leaderboard gateway.
#include <gtest/gtest.h>

#include "engine/engine.h"
#include "engine/scene/game_object.h"
#include "engine/time/random.h"
#include "game/playfield/kit_manager.h"
#include "game/playfield/level_data.h"
#include "game/progression/game_center_manager.h"
#include "game/playfield/ball.h"

namespace popfall {
namespace {

struct TwoEngines : ::testing::Test {
  engine::Engine first{engine::EngineConfig{1}};
  engine::Engine second{engine::EngineConfig{2}};
};

LevelData::TextSource Kit(std::optional<std::string> text) {
  return [text](std::string_view) { return text; };
}

// A kit that one engine could not read (a test's own resource folder) is
// remembered as broken there only; the other engine's map and pool are its own.
TEST_F(TwoEngines, EachKeepsItsOwnLevelMapAndKitCache) {
  engine::Random random(3);
  LevelData& a = LevelData::Of(first);
  LevelData& b = LevelData::Of(second);
  EXPECT_FALSE(a.ProcessGameDataFromString("Kits/Shared", Kit(std::nullopt), random, false));
  ASSERT_TRUE(b.ProcessGameDataFromString("Kits/Shared", Kit("1 2 3\n4 5\n"), random, false));
  EXPECT_TRUE(a.MeshEmpty());
  EXPECT_EQ(b.GetBallValue(2), 3);
  b.UpdateColors(BallColors::NONE);
  a.SetLimitAmount(7);
  EXPECT_TRUE(a.colorsDict.empty());
  EXPECT_EQ(b.limitAmount, 40);
  EXPECT_TRUE(a.ProcessGameDataFromString("Kits/Other", Kit("6\n"), random, false));
  EXPECT_EQ(b.GetBallValue(0), 1) << "a load in one engine leaves the other's map alone";
}

// Each engine's game clock starts at 0: a wave still running in one must not
// hold the other's row advance.
TEST_F(TwoEngines, APopWaveHoldsOnlyItsOwnEngine) {
  Ball::SharedOf(first).pfxFinishTime = 50;
  EXPECT_TRUE(Ball::PlayingBubblePFX(first, 10));
  EXPECT_FALSE(Ball::PlayingBubblePFX(second, 10));
}

TEST_F(TwoEngines, AForcedKitOrLevelBindsOnlyItsOwnEngine) {
  KitManager::SetForcedKit(first, "Top");
  KitManager::SetForcedChallenge(first, std::pair{1, 2});
  EXPECT_EQ(KitManager::ForcedKit(first), "Kits/Top");
  EXPECT_EQ(KitManager::ForcedKit(second), "");
  EXPECT_FALSE(KitManager::ForcedChallenge(second).has_value());
}

TEST_F(TwoEngines, TheLeaderboardGatewayIsFoundInItsOwnEngineOnly) {
  auto* gateway = first.world().CreateObject("GameCenterManager")->AddComponent<GameCenterManager>();
  ProgressionLinks links;
  links.isChallengeMode = [] { return true; };
  gateway->SetLinks(links);
  EXPECT_EQ(GameCenterManager::Instance(first), gateway);
  EXPECT_EQ(GameCenterManager::Instance(second), nullptr);
  EXPECT_FALSE(GameCenterManager::IsEndlessMode(first));
  EXPECT_TRUE(GameCenterManager::IsEndlessMode(second)) << "no gateway there: an endless round";
}

}  // namespace
}  // namespace popfall
