// Challenge rewards on the reward screen in the real scene: rewards won in an
// earlier session are shown one after another, tokens then a character, each
// claimed once when its screen opens.
#include "engine/ui/ui_text.h"
#include "game/services/save_keys.h"
#include "game/playfield/kit_manager.h"
#include "game/progression/character_manager.h"
#include "game/progression/inventory_manager.h"
#include "game/services/ui_loc_label.h"
#include "tests/game/core/game_scene_fixture.h"

namespace popfall::testing {
namespace {

class ChallengeRewardScreen : public GameSceneTest {
 protected:
  void SetUp() override {
    GameSceneTest::SetUp();
    SaveHandler::MarkTutorialCompleteForTesting();
    // C04L05 (a character) and C01L01 (tokens) were won, and the game was closed before either was claimed.
    SaveHandler::Store().SetString(StaticStrings::SaveKeys::ChallengesCompleted,
                                   R"({"levelsCompleted":["3_4","0_0"],"levelRewardsClaimed":[],"levelsScores":[900,400]})");
    Build();
  }
  UIReward& reward() { return *UIManager::Reward(); }
  bool Offering() {
    return PanelManager::Instance()->IsScreenEnabled(PanelID::Reward) && Pressable(reward().claimButton);
  }
  std::int32_t Tokens() { return InventoryManager::Of(*engine_).GetItemCount(InventoryItems::Tokens); }
};

TEST_F(ChallengeRewardScreen, UnclaimedRewardsShowInChapterOrderAndPayOnce) {
  KitManager& kits = *MasterManager::KitManager();
  CharacterManager& characters = *MasterManager::CharacterManager();
  ASSERT_FALSE(characters.IsCharacterUnlocked(Characters::Sparkmane));
  const std::int32_t tokens = kits.GetCurrentChallengeRewardTokens(0, 0);
  // Where the main navigation starts; a second caller there opens nothing more.
  kits.ReceiveUnclaimedRewards();
  ASSERT_TRUE(RunUntil([&] { return Offering(); }, 300));
  EXPECT_TRUE(reward().isChallengeReward);
  EXPECT_TRUE(reward().titleChallengeHierarchy->activeInHierarchy());
  EXPECT_TRUE(reward().currencyRewardHierarchy->activeInHierarchy());
  EXPECT_FALSE(reward().characterRewardHierarchy->activeInHierarchy());
  EXPECT_FALSE(reward().doubleButton->activeInHierarchy()) << "a challenge reward is not doubled";
  EXPECT_EQ(reward().rewardAmount, tokens);
  EXPECT_EQ(Tokens(), tokens) << "paid with its claim when the screen opens";
  Seconds(0.35f);
  Tap(reward().claimButton);

  ASSERT_TRUE(RunUntil([&] { return Offering() && reward().rewardType == RewardTypes::Character; }, 600));
  EXPECT_TRUE(reward().characterRewardHierarchy->activeInHierarchy());
  EXPECT_FALSE(reward().currencyRewardHierarchy->activeInHierarchy());
  const CharacterData* sparkmane = characters.Catalogue()->Find(Characters::Sparkmane);
  EXPECT_EQ(reward().characterRewardName->locKey, ToString(sparkmane->name));
  EXPECT_TRUE(characters.IsCharacterUnlocked(Characters::Sparkmane));
  Seconds(0.35f);
  Tap(reward().claimButton);
  ASSERT_TRUE(RunUntil([&] { return !PanelManager::Instance()->IsScreenEnabled(PanelID::Reward); }, 600));

  EXPECT_EQ(Steps("reward", "id"), (std::vector<std::string>{"C01L01", "C04L05"}));
  EXPECT_EQ(Tokens(), tokens);
  EXPECT_FALSE(kits.NextUnclaimedReward());
}

}  // namespace
}  // namespace popfall::testing
