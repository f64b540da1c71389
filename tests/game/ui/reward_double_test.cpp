// The end-of-round reward doubled through a watched video, in the real scene:
// a video watched to its end pays the second half once; a skipped one pays
// nothing more and leaves the claim; and a process killed at any instant of
// rewards and their videos has paid each reward once or twice, never more.
#include <unistd.h>  // _exit in the child

#include <cmath>
#include <filesystem>

#include "engine/core/log.h"
#include "engine/store/sqlite_store.h"
#include "game/progression/inventory_manager.h"
#include "game/services/save_keys.h"
#include "game/ui/popup_window_ui.h"
#include "game/startup/ad_button.h"
#include "game/startup/free_wheel_manager.h"
#include "game/startup/local_video_player.h"
#include "tests/engine/store/kill_child.h"
#include "tests/game/core/game_scene_fixture.h"

namespace popfall::testing {
namespace {

class RewardDouble : public GameSceneTest {
 protected:
  void SetUp() override {
    GameSceneTest::SetUp();
    SaveHandler::MarkTutorialCompleteForTesting();
    Build();
    Frames(2);
  }
  UIReward& reward() { return *UIManager::Reward(); }
  std::int32_t Tokens() { return InventoryManager::Of(*engine_).GetItemCount(InventoryItems::Tokens); }
  bool Offering() { return PanelManager::Instance()->IsScreenEnabled(PanelID::Reward) && Pressable(reward().claimButton); }
  bool Closed() { return !PanelManager::Instance()->IsScreenEnabled(PanelID::Reward); }
  void Open(std::int32_t tokens) {
    reward().BeginReward(false, RewardTypes::Currency, Characters::NONE, tokens, [] {});
    ASSERT_TRUE(RunUntil([&] { return Offering(); }, 300));
    Seconds(0.35f);
  }
  bool VideoPlaying() { return MasterManager::FreeWheelManager()->SessionActive(); }
};

TEST_F(RewardDouble, AVideoWatchedToItsEndDoublesTheRewardOnce) {
  const std::int32_t before = Tokens();
  Open(40);
  EXPECT_EQ(Tokens(), before + 40) << "the reward is paid when its screen opens";
  ASSERT_TRUE(reward().doubleButton->activeInHierarchy()) << "an endless reward offers its video";
  Tap(reward().doubleButton);
  ASSERT_TRUE(VideoPlaying());
  Seconds(1);
  EXPECT_EQ(Tokens(), before + 40) << "nothing more before the video ends";
  EXPECT_FALSE(reward().rewardDoubled);
  ASSERT_TRUE(RunUntil([&] { return !VideoPlaying(); }, 60 * (LocalVideoPlayer::HOUSE_REEL_SECONDS + 2)));
  EXPECT_TRUE(reward().rewardDoubled);
  EXPECT_EQ(Tokens(), before + 80);
  ASSERT_TRUE(RunUntil([&] { return Closed(); }, 900));
  EXPECT_EQ(Tokens(), before + 80);
  EXPECT_EQ(Steps("video_reward", "what"), (std::vector<std::string>{"granted"}));
}

TEST_F(RewardDouble, ASkippedVideoPaysNothingMoreAndTheClaimStays) {
  const std::int32_t before = Tokens();
  Open(40);
  Tap(reward().doubleButton);
  ASSERT_TRUE(VideoPlaying());
  Seconds(1);
  engine::GameObject* skip = engine_->world().Find("VideoAdSkip");
  ASSERT_NE(skip, nullptr);
  Tap(skip);
  ASSERT_FALSE(VideoPlaying());
  EXPECT_FALSE(reward().rewardDoubled);
  EXPECT_FALSE(reward().doubleButton->activeInHierarchy()) << "no second try on this reward";
  EXPECT_EQ(Steps("video_reward", "what").size(), 1u);
  EXPECT_NE(Steps("video_reward", "what")[0].find("refused"), std::string::npos);
  // The ad-network popup, then the claim as before.
  PopupWindowUI& popups = *PopupWindowUI::Instance();
  ASSERT_TRUE(RunUntil([&] { return popups.IsShowing(); }, 120));
  for (const PopupWindowContainer& c : popups.popups)
    if (c.popupId == PopupIDs::Default) c.confirmButtons[0]->Click();
  ASSERT_TRUE(RunUntil([&] { return !popups.IsShowing() && Pressable(reward().claimButton); }, 300));
  Seconds(0.35f);
  Tap(reward().claimButton);
  ASSERT_TRUE(RunUntil([&] { return Closed(); }, 900)) << "popup " << popups.IsShowing() << " stage " << static_cast<int>(reward().rewardStage);
  EXPECT_EQ(Tokens(), before + 40);
}

// Reward i is 3^i tokens: the tokens on disk, read in base 3, give each
// reward's payments as a digit, 1 (paid) or 2 (paid and doubled), in order and
// without gaps. A reward paid once too often carries into the next digit and
// leaves a 0 below a paid reward.
constexpr int REWARDS = 18;

std::vector<int> Digits(std::int64_t tokens) {
  std::vector<int> digits;
  for (; tokens > 0; tokens /= 3) digits.push_back(static_cast<int>(tokens % 3));
  return digits;
}

class RewardDoubleKill : public RewardDouble {
 protected:
  void SetUp() override { GameSceneTest::SetUp(); }  // the child builds its own scene on the disk's save

  // Opens each reward not yet paid, doubles it through its video, and lets it finish.
  [[noreturn]] void RewardAndDoubleForever(const std::string& path) {
    ReopenOnDiskSave(path);
    Build();
    Frames(2);
    const std::size_t next = Digits(Tokens()).size();
    for (std::size_t i = next; i < REWARDS; ++i) {
      Open(static_cast<std::int32_t>(std::pow(3, i)));
      Tap(reward().doubleButton);
      if (!RunUntil([&] { return Closed(); }, 60 * 30)) _exit(4);
    }
    // Every reward paid: it waits for its kill, however early the last one came.
    for (;;) pause();
  }
};

TEST_F(RewardDoubleKill, EveryRewardIsPaidOnceOrDoubledNeverMore) {
  char pattern[] = "/tmp/popfall-reward-XXXXXX";
  ASSERT_NE(mkdtemp(pattern), nullptr);
  const std::string path = std::string(pattern) + "/save.db";
  std::size_t paid = 0;
  bool doubled = false;
  // Kills from early to late; a loaded machine pays more slowly, so later
  // kills follow until several rewards and a doubled one are on disk.
  std::vector<int> delays = {150, 400, 900, 1600, 2500, 3500};
  for (size_t k = 0; k < delays.size(); ++k) {
    const int delayMs = delays[k];
    SCOPED_TRACE("killed after " + std::to_string(delayMs) + " ms");
    ASSERT_TRUE(engine::testing::KillChildAfter(delayMs, [&] { RewardAndDoubleForever(path); }));
    engine::StoreOpenResult opened = engine::SqliteStore::Open(path);
    ASSERT_TRUE(opened.store) << opened.error;
    const std::vector<int> digits = Digits(opened.store->GetInt(SaveKeyNames::Inventory(InventoryItems::Tokens), 0));
    for (std::size_t i = 0; i < digits.size(); ++i) EXPECT_NE(digits[i], 0) << "reward " << i << " after a later one";
    EXPECT_GE(digits.size(), paid);
    paid = digits.size();
    doubled |= std::count(digits.begin(), digits.end(), 2) > 0;
    if (k + 1 == delays.size() && (paid <= 1 || !doubled) && delayMs < 16000) delays.push_back(delayMs * 2);
  }
  EXPECT_GT(paid, 1u) << "the kills must land among rewards being paid";
  EXPECT_TRUE(doubled) << "and among videos watched to their end";
  std::filesystem::remove_all(pattern);
}

}  // namespace
}  // namespace popfall::testing
