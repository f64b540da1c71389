// Rewarded videos where a player meets them: the store's free tokens and the
// out-of-energy popup's free refill. A video watched to its end pays once; a
// skipped one pays nothing and says why; a day pays no more than its limit,
// and the next day offers again; a process killed at any instant of videos
// and their payments has every count on disk matched by its tokens.
#include <unistd.h>  // _exit in the child

#include <filesystem>

#include "engine/core/log.h"
#include "engine/store/sqlite_store.h"
#include "game/services/local_clock.h"
#include "game/services/save_keys.h"
#include "game/startup/free_wheel_manager.h"
#include "game/startup/local_video_player.h"
#include "game/startup/video_rewards.h"
#include "game/ui/popup_window_ui.h"
#include "game/ui/ui_endless.h"
#include "game/ui/ui_main_menu.h"
#include "game/ui/ui_shake.h"
#include "game/ui/ui_store.h"
#include "tests/engine/store/kill_child.h"
#include "tests/game/ui/character_screens_fixture.h"

namespace popfall::testing {
namespace {

constexpr double DAY = 86400;
constexpr int VIDEO_FRAMES = 60 * (static_cast<int>(LocalVideoPlayer::HOUSE_REEL_SECONDS) + 2);

class VideoRewardScreens : public CharacterScreensTest {
 protected:
  void SetUp() override {
    CharacterScreensTest::SetUp();
    Clock().SetSource([this] { return now_; });
  }
  LocalClock& Clock() { return engine_->Service<LocalClock>(); }
  VideoRewards& Rewards() { return VideoRewards::Of(*engine_); }
  UIStore& Store() { return *panels().GetPanel(PanelID::Store)->gameObject().GetComponent<UIStore>(); }
  bool VideoPlaying() { return MasterManager::FreeWheelManager()->SessionActive(); }
  PopupWindowUI& popups() { return *PopupWindowUI::Instance(); }

  void OpenStore() {
    UIManager::MainNav()->SetCurrentPanel(PanelID::Store);
    ASSERT_TRUE(RunUntil([&] { return Settled(PanelID::Store) && !UIManager::Scroller()->scrolling; }, 300));
    Seconds(0.35f);
  }
  void WatchToTheEnd() { ASSERT_TRUE(RunUntil([&] { return !VideoPlaying(); }, VIDEO_FRAMES)); }
  void SkipVideo() {
    Seconds(1);
    engine::GameObject* skip = engine_->world().Find("VideoAdSkip");
    ASSERT_NE(skip, nullptr);
    Tap(skip);
    ASSERT_FALSE(VideoPlaying());
  }
  // The ad-network popup a video that was not watched leaves, answered.
  void ConfirmNetworkError() {
    ASSERT_TRUE(RunUntil([&] { return popups().IsShowing() && popups().Current(); }, 120));
    ASSERT_EQ(popups().Current()->popupId, PopupIDs::Default);
    for (const PopupWindowContainer& c : popups().popups)
      if (c.popupId == PopupIDs::Default) Press(&c.confirmButtons[0]->gameObject());
    ASSERT_TRUE(RunUntil([&] { return !popups().IsShowing(); }, 120));
  }
  std::string DetailKey() { return Key(Store().videoDetail); }
  std::string DetailText() {
    auto* label = On<UILocLabelText>(Store().videoDetail);
    return label && !label->substituteStrings.empty() ? label->substituteStrings[0] : "<none>";
  }

  double now_ = 739000 * DAY + 10 * 3600;  // ten in the morning of some day
};

TEST_F(VideoRewardScreens, TheStorePaysAWatchedVideoOnceAndNoMoreThanTheDayAllows) {
  Rewards().limits = {50, 2, 1};
  SetTokens(10);
  OpenStore();
  engine::GameObject* row = Store().videoRow;
  ASSERT_TRUE(Shown(row)) << "a video service is there: the store offers it";
  EXPECT_EQ(DetailKey(), "Store_Video_Detail");
  EXPECT_EQ(DetailText(), "2");

  Press(row);
  ASSERT_TRUE(VideoPlaying());
  Seconds(2);
  EXPECT_EQ(Tokens(), 10) << "nothing before the video ends";
  WatchToTheEnd();
  EXPECT_EQ(Tokens(), 60);
  EXPECT_EQ(DetailText(), "1");
  EXPECT_EQ(SaveHandler::Store().GetInt(VideoRewards::CountKey(VideoReward::Tokens), 0), 1);

  // Skipped: the error popup, nothing paid, nothing counted.
  Press(row);
  SkipVideo();
  ConfirmNetworkError();
  EXPECT_EQ(Tokens(), 60);
  EXPECT_EQ(DetailText(), "1");

  Press(row);
  WatchToTheEnd();
  EXPECT_EQ(Tokens(), 110);
  // Today's are used up: the row says until when and a tap only shakes it.
  EXPECT_EQ(DetailKey(), "Store_Video_Tomorrow");
  Press(row);
  EXPECT_FALSE(VideoPlaying());
  EXPECT_TRUE(On<UIShake>(row)->shaking());
  EXPECT_EQ(Rewards().Pay(VideoReward::Tokens), PurchaseResult::NotAvailable) << "the limit holds below the screen too";
  EXPECT_EQ(Tokens(), 110);

  // The next local day offers them again; so does a clock set back before it (a count is only its own day's).
  for (double day : {1.0, -2.0}) {
    SCOPED_TRACE(day);
    now_ += day * DAY;
    UIManager::MainNav()->SetCurrentPanel(PanelID::MainMenu);
    ASSERT_TRUE(RunUntil([&] { return !panels().IsScreenEnabled(PanelID::Store); }, 300));
    OpenStore();
    EXPECT_EQ(DetailKey(), "Store_Video_Detail");
    EXPECT_EQ(DetailText(), "2");
  }
}

TEST_F(VideoRewardScreens, TheOutOfEnergyPopupRefillsForAWatchedVideoAndStartsTheRound) {
  Rewards().limits = {50, 5, 1};
  Press(panels().GetPanel(PanelID::MainMenu)->gameObject().GetComponent<UIMainMenu>()->playButton);
  ASSERT_TRUE(RunUntil([&] { return Settled(PanelID::Endless) && !UIManager::Scroller()->scrolling; }, 300));
  UIEndless& endless = *panels().GetPanel(PanelID::Endless)->gameObject().GetComponent<UIEndless>();
  const Characters character = characters().CurrentCharacter();
  auto empty = [&] {
    CharacterStatus status = characters().Status(character);
    status.energyLevel = 0;
    characters().SetStatusForTests(character, status);
  };
  auto offer = [&]() -> const PopupWindowContainer& {
    Press(endless.startButton);
    EXPECT_TRUE(RunUntil([&] { return popups().IsShowing() && popups().Current(); }, 120));
    for (const PopupWindowContainer& c : popups().popups)
      if (c.popupId == PopupIDs::NoEnergy) return c;
    throw std::runtime_error("no NoEnergy container");
  };
  empty();
  SetTokens(0);

  // Skipped: the error popup, still empty, no round.
  {
    const PopupWindowContainer& popup = offer();
    ASSERT_EQ(popup.confirmButtons.size(), 2u);
    EXPECT_EQ(popup.confirmButtonText[0]->locKey, "General_Value") << "the refill's button shows its price";
    EXPECT_EQ(popup.confirmButtonText[0]->substituteStrings, std::vector<std::string>{LocalNumber(characters().energyValue)});
    ASSERT_TRUE(Shown(&popup.confirmButtons[1]->gameObject()));
    Press(&popup.confirmButtons[1]->gameObject());
    ASSERT_TRUE(VideoPlaying());
    SkipVideo();
    ConfirmNetworkError();
    Seconds(1);
    EXPECT_EQ(characters().GetCharacterEnergyLevel(character), 0);
    EXPECT_TRUE(Events("round_start").empty());
  }
  // Watched: full, and the round the player asked for starts.
  {
    const PopupWindowContainer& popup = offer();
    Press(&popup.confirmButtons[1]->gameObject());
    Seconds(1);
    EXPECT_EQ(characters().GetCharacterEnergyLevel(character), 0) << "nothing before the video ends";
    WatchToTheEnd();
    ASSERT_TRUE(RunUntil([&] { return Playing(); }, 600));
    EXPECT_EQ(Events("round_start").size(), 1u);
    EXPECT_EQ(characters().GetCharacterEnergyLevel(character), characters().GetCharacterEnergyCapacity(character) - 1);
    EXPECT_EQ(Rewards().LeftToday(VideoReward::EnergyRefill), 0);
  }
  // Today's refill by video is used: the next offer has only the price and No.
  hub().KillLineLoss();
  ASSERT_TRUE(PassEndOfRoundScreens());
  ASSERT_TRUE(RunUntil([&] { return Settled(PanelID::Endless) && !UIManager::Scroller()->scrolling; }, 900));
  empty();
  const PopupWindowContainer& popup = offer();
  EXPECT_FALSE(Shown(&popup.confirmButtons[1]->gameObject()));
}

// The tokens on disk are always the start plus 50 for each video counted on
// disk: a kill between a reward and its count, or after either alone, would
// leave them apart.
class VideoRewardKill : public GameSceneTest {
 protected:
  [[noreturn]] void WatchForever(const std::string& path) {
    ReopenOnDiskSave(path);
    engine_->Service<LocalClock>().SetSource([] { return 739000 * DAY + 3600; });
    VideoRewards::Of(*engine_).limits = {50, 1000, 1};
    Build(QuickTuning(), /*throughScreens=*/true);
    PanelManager& panels = *PanelManager::Instance();
    auto settled = [&](PanelID id) { return panels.IsScreenEnabled(id) && !panels.IsLeaving(id); };
    auto press = [&](engine::GameObject* button) {
      if (!RunUntil([&] { return Pressable(button); }, 600)) _exit(4);
      Seconds(0.35f);
      Tap(button);
    };
    if (!RunUntil([&] { return settled(PanelID::SplashCharacters); }, 900)) _exit(5);
    press(panels.GetPanel(PanelID::SplashCharacters)->gameObject().GetComponent<UISplashScreen>()->tapArea);
    if (!RunUntil([&] { return settled(PanelID::Navigation); }, 300)) _exit(6);
    UIManager::MainNav()->SetCurrentPanel(PanelID::Store);
    if (!RunUntil([&] { return settled(PanelID::Store) && !UIManager::Scroller()->scrolling; }, 300)) _exit(7);
    engine::GameObject* row = panels.GetPanel(PanelID::Store)->gameObject().GetComponent<UIStore>()->videoRow;
    FreeWheelManager& session = *MasterManager::FreeWheelManager();
    for (;;) {
      press(row);
      if (!RunUntil([&] { return !session.SessionActive(); }, VIDEO_FRAMES)) _exit(8);
    }
  }
};

TEST_F(VideoRewardKill, EveryVideoCountedOnDiskHasItsTokensAndNoneMore) {
  char pattern[] = "/tmp/popfall-video-XXXXXX";
  ASSERT_NE(mkdtemp(pattern), nullptr);
  const std::string path = std::string(pattern) + "/save.db";
  std::int32_t counted = 0;
  for (int delayMs : {200, 700, 1500, 2600, 4000, 6000, 8500}) {
    SCOPED_TRACE("killed after " + std::to_string(delayMs) + " ms");
    ASSERT_TRUE(engine::testing::KillChildAfter(delayMs, [&] { WatchForever(path); }));
    engine::StoreOpenResult opened = engine::SqliteStore::Open(path);
    ASSERT_TRUE(opened.store) << opened.error;
    const std::int32_t tokens = opened.store->GetInt(SaveKeyNames::Inventory(InventoryItems::Tokens), 0);
    const std::int32_t count = opened.store->GetInt(VideoRewards::CountKey(VideoReward::Tokens), 0);
    EXPECT_EQ(tokens, 50 * count) << count << " videos counted";
    EXPECT_GE(count, counted);
    counted = count;
  }
  EXPECT_GT(counted, 1) << "the kills must land among videos being paid";
  std::filesystem::remove_all(pattern);
}

}  // namespace
}  // namespace popfall::testing
