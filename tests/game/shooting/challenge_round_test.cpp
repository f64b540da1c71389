// A challenge round on the whole scene: the level's turns and colours, the
// last turn's shot landing before the round is decided, a cleared grid
// winning, and the win recorded and paid once.
#include <gtest/gtest.h>

#include "game/core/game_controller.h"
#include "game/playfield/kit_manager.h"
#include "game/progression/character_manager.h"
#include "game/progression/game_center_manager.h"
#include "game/progression/inventory_manager.h"
#include "engine/ui/ui_text.h"
#include "game/ui/ui_hud.h"
#include "tests/game/shooting/shooting_scene_fixture.h"

namespace popfall::testing {
namespace {

class ChallengeRound : public ShootingSceneTest {
 protected:
  void SetUp() override {
    ShootingSceneTest::SetUp();
    SaveHandler::MarkTutorialCompleteForTesting();
    KitManager::SetForcedChallenge(*engine_, std::pair{0, 0});
    StartRound();
  }
  KitManager& kits() { return *MasterManager::KitManager(); }
  BallColors LauncherColor() { return shooter().boxCatapult->CurrentBall()->BubbleColor(); }
  // A grid of two bubbles of the launcher's colour straight above it: one shot clears it.
  void LoadPairAboveLauncher() {
    LevelMap map{};
    map[grid::Index(0, 5)] = map[grid::Index(0, 6)] = static_cast<int>(LauncherColor());
    LoadGrid(map);
  }
};

TEST_F(ChallengeRound, StartsOnTheLevelWithItsTurnsAndColourOrder) {
  ASSERT_TRUE(mesh().isChallengeMode);
  const ChallengeKit& level = *kits().FindChallenge(0, 0);
  EXPECT_EQ(LevelData::Of(*engine_).LimitAmount(), level.turnCount);
  ASSERT_GE(level.ballOrder.size(), 2u);
  EXPECT_EQ(LauncherColor(), level.ballOrder[0]);
  EXPECT_EQ(Events("challenge_start").at(0)["id"], "C01L01");
  EXPECT_EQ(Events("round_start").at(0)["mode"], "Challenge");
  // The HUD shows the turns, not the drop timer.
  UIHUD& hud = *UIManager::HUD();
  EXPECT_TRUE(hud.shotsRemainingContainer->activeInHierarchy());
  EXPECT_FALSE(hud.timerHierarchy->activeInHierarchy());
  EXPECT_EQ(hud.txtShotsRemaining->text, std::to_string(level.turnCount));
}

// The last turn is used at the release, but the round is decided only once
// that shot has landed and the grid has settled.
TEST_F(ChallengeRound, TheLastShotLandsBeforeTheTurnsRunOut) {
  LevelData::Of(*engine_).SetLimitAmount(1);
  const size_t before = shooter().Shots().size();
  Fire({0.3f, 1.0f});
  EXPECT_EQ(LevelData::Of(*engine_).LimitAmount(), 0);
  ASSERT_TRUE(shooter().Shots().size() > before && shooter().Shots().back().Flying());
  EXPECT_EQ(hub().GameStatus(), GameState::BlockedGame);
  ASSERT_TRUE(WaitForLanding(before));
  EXPECT_GE(shooter().Shots().back().landed, -1);
  ASSERT_TRUE(RunUntil([&] { return !Events("challenge_end").empty(); }, 1500));
  const nlohmann::json end = Events("challenge_end")[0];
  EXPECT_EQ(end["won"], false);
  EXPECT_EQ(end["turnsLeft"], 0);
  EXPECT_EQ(end["id"], "C01L01");
  EXPECT_FALSE(kits().IsChallengeComplete(0, 0));
  // No refill after the last turn: the launcher stays empty.
  EXPECT_EQ(shooter().Shots().size(), before + 1);
}

TEST_F(ChallengeRound, ClearingTheGridWinsRecordsAndPaysOnce) {
  LoadPairAboveLauncher();
  const int turns = LevelData::Of(*engine_).LimitAmount();
  const size_t before = shooter().Shots().size();
  Fire({0.0f, 1.0f});
  EXPECT_EQ(UIManager::HUD()->txtShotsRemaining->text, std::to_string(turns - 1));
  ASSERT_TRUE(WaitForLanding(before));
  ASSERT_TRUE(RunUntil([&] { return !Events("challenge_end").empty(); }, 1500));
  const nlohmann::json end = Events("challenge_end")[0];
  EXPECT_EQ(end["won"], true);
  EXPECT_EQ(end["turnsLeft"], turns - 1);
  EXPECT_TRUE(kits().IsChallengeComplete(0, 0));
  EXPECT_GT(kits().GetChallengeHighScore(0, 0), 0);
  EXPECT_EQ(kits().GetChallengeHighScore(0, 0), end["score"].get<int>());
  // The end-of-round screens pay the reward, quit with OnQuit(true), and the level starts again.
  ASSERT_TRUE(PassEndOfRoundScreens());
  ASSERT_TRUE(RunUntil([&] { return Events("round_start").size() == 2; }, 1500));
  EXPECT_EQ(Events("round_start")[1]["mode"], "Challenge");
  EXPECT_TRUE(kits().IsChallengeRewardClaimed(0, 0));
  const int tokens = kits().GetCurrentChallengeRewardTokens(0, 0);
  EXPECT_EQ(InventoryManager::Of(*engine_).GetItemCount(InventoryItems::Tokens), tokens);
  ASSERT_TRUE(RunUntil([&] { return ReadyToShoot(); }, 4000));
  LoadPairAboveLauncher();
  Fire({0.0f, 1.0f});
  ASSERT_TRUE(RunUntil([&] { return Events("challenge_end").size() == 2; }, 1500));
  ASSERT_TRUE(PassEndOfRoundScreens());
  ASSERT_TRUE(RunUntil([&] { return Events("round_start").size() == 3; }, 1500));
  EXPECT_EQ(Events("challenge_end").size(), 2u);
  EXPECT_EQ(Events("reward").size(), 1u);
  EXPECT_EQ(InventoryManager::Of(*engine_).GetItemCount(InventoryItems::Tokens), tokens);
}

// The first chapter's fifth level earns its achievement when its round ends,
// lost as well as won; another level's end earns nothing.
TEST_F(ChallengeRound, TheEndOfLevelFiveOfChapterOneEarnsItsAchievement) {
  LeaderboardService& board = MasterManager::GameCenterManager()->Service();
  hub().ForceQuit();
  ASSERT_TRUE(RunUntil([&] { return !Events("challenge_end").empty(); }, 1500));
  EXPECT_FALSE(board.IsAchievementUnlocked(Achievements::ChallengeCompleteC01L05)) << "C01L01 lost";
  KitManager::SetForcedChallenge(*engine_, std::pair{0, 4});
  ASSERT_TRUE(PassEndOfRoundScreens());
  ASSERT_TRUE(RunUntil([&] { return ReadyToShoot(); }, 4000));
  ASSERT_EQ(kits().GetCurrentChallengeID(), "C01L05");
  hub().ForceQuit();
  ASSERT_TRUE(RunUntil([&] { return Events("challenge_end").size() == 2; }, 1500));
  EXPECT_EQ(Events("challenge_end")[1]["won"], false);
  EXPECT_TRUE(board.IsAchievementUnlocked(Achievements::ChallengeCompleteC01L05)) << "C01L05 lost";
}

// A level that is not in the catalogue starts no round and spends no energy.
TEST_F(ChallengeRound, ALevelOutsideTheCatalogueStartsNothing) {
  const size_t rounds = Events("round_start").size();
  hub().ForceQuit();
  ASSERT_TRUE(RunUntil([&] { return !Events("challenge_end").empty(); }, 1500));
  KitManager::SetForcedChallenge(*engine_, std::pair{40, 0});
  ASSERT_TRUE(PassEndOfRoundScreens());
  CharacterManager* characters = MasterManager::CharacterManager();
  const int energy = characters->GetCurrentCharactersEnergyLevel();
  Seconds(6);
  EXPECT_EQ(Events("round_start").size(), rounds);
  EXPECT_EQ(characters->GetCurrentCharactersEnergyLevel(), energy);
}

}  // namespace
}  // namespace popfall::testing
