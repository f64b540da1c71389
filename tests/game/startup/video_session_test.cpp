// The video session as a table of bridge message sequences: the reward is paid
// once, only for a video loaded, started and watched to its end; every other
// ending shows the ad-network error, tells the one who asked, and gives the
// game its sound back. The desktop player speaks the same messages.
#include <gtest/gtest.h>

#include "engine/audio/audio_system.h"
#include "game/core/master_manager.h"
#include "game/startup/free_wheel_controller.h"
#include "game/startup/free_wheel_manager.h"
#include "game/startup/local_video_player.h"
#include "tests/game/core/game_scene_fixture.h"

namespace popfall::testing {
namespace {

// A bridge that only records: the test speaks its messages.
class SilentBridge : public VideoBridge {
 public:
  // These calls do nothing and send nothing back, so the messages a case lists are the only ones
  // the session hears.
  void init(std::string_view, std::string_view) override {}
  void addKVP(std::string_view, std::string_view) override {}
  void removeKVP(std::string_view) override {}
  void clearKVP() override {}
  void setServerInfo(std::string_view, int, std::string_view, std::string_view, std::string_view, int, int) override {}
  void requestAds() override { ++requests; }
  void showAds() override { ++shows; }
  bool isReadyToPlayAds() const override { return false; }
  int requests = 0, shows = 0;
};

class VideoSession : public GameSceneTest {
 protected:
  // The scene runs two frames before the controller and the session are looked up. The volume of
  // 0.8 is neither silence nor full, so a session that came back to a fixed level instead of the
  // earlier one would fail.
  void SetUp() override {
    GameSceneTest::SetUp();
    Build();
    Frames(2);
    controller = FreeWheelController::Instance();
    ASSERT_NE(controller, nullptr);
    session = MasterManager::FreeWheelManager();
    ASSERT_NE(session, nullptr);
    engine::AudioSystem::Of(*engine_).SetMasterVolume(0.8f);
  }
  // Counts over the whole event log, which keeps growing from case to case, so callers compare the
  // count before and after a session.
  int ErrorPopups() const {
    int n = 0;
    for (const auto& e : Events("popup"))
      if (e["id"] == "Default" && e["action"] == "queued") ++n;
    return n;
  }
  FreeWheelController* controller = nullptr;
  FreeWheelManager* session = nullptr;
  // Raised by the callbacks given to each request, and set back to zero for each case in the
  // table.
  int rewards = 0, failures = 0;
};

TEST_F(VideoSession, OnlyAVideoWatchedToItsEndPaysAndItPaysOnce) {
  struct Case {
    const char* name;
    std::vector<const char*> messages;  // "" lets the bridge stay silent past its timeout
    int rewards;
  };
  // Order matters as much as content. In the restart case SHOW_COMPLETED has already arrived, but
  // the second REQUEST_STARTED forgets it, so SHOW_ENDED pays 0. In the duplicated case the first
  // SHOW_ENDED pays and closes the session, so the later pair leaves the reward at 1.
  const Case cases[] = {
      {"complete", {"REQUEST_STARTED", "SLOT_LOADED", "SHOW_STARTED", "SHOW_COMPLETED", "SHOW_ENDED", "REQUEST_ENDED"}, 1},
      {"skipped", {"REQUEST_STARTED", "SLOT_LOADED", "SHOW_STARTED", "SHOW_ENDED"}, 0},
      {"request failed", {"REQUEST_STARTED", "REQUEST_FAILED"}, 0},
      {"error mid-show", {"REQUEST_STARTED", "SLOT_LOADED", "SHOW_STARTED", "ERROR", "SHOW_COMPLETED", "SHOW_ENDED"}, 0},
      {"duplicated end", {"REQUEST_STARTED", "SLOT_LOADED", "SHOW_STARTED", "SHOW_COMPLETED", "SHOW_ENDED", "SHOW_ENDED",
                          "SHOW_COMPLETED", "SHOW_ENDED"}, 1},
      {"a restart clears the earlier bits", {"REQUEST_STARTED", "SLOT_LOADED", "SHOW_STARTED", "SHOW_COMPLETED",
                                             "REQUEST_STARTED", "SHOW_ENDED"}, 0},
      {"never started", {"REQUEST_STARTED", "SHOW_COMPLETED", "SHOW_ENDED"}, 0},
      {"unknown messages change nothing", {"REQUEST_STARTED", "SLOT_LOADED", "BUFFERING", "SHOW_STARTED",
                                           "SHOW_COMPLETED", "SHOW_ENDED"}, 1},
      {"silent bridge", {"REQUEST_STARTED", ""}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SilentBridge bridge;
    // The bridge has to be in place before the request, so that nothing but the loop below answers
    // it.
    controller->bridge = &bridge;
    rewards = failures = 0;
    const int popupsBefore = ErrorPopups();
    ASSERT_TRUE(session->RequestPrerollAd([this] { ++rewards; }, [this] { ++failures; }));
    EXPECT_EQ(engine::AudioSystem::Of(*engine_).MasterVolume(), 0.0f) << "muted while the video plays";
    // This callback raises the same counter, so if the refused request were kept as well, a
    // completed video would count 2 rewards.
    EXPECT_FALSE(session->RequestPrerollAd([this] { ++rewards; })) << "one session at a time";
    for (const char* message : c.messages) {
      // An empty entry sends no message and lets the timeout plus half a second pass, so the
      // session has to end by itself.
      if (*message)
        controller->OnFreeWheelMessage(message);
      else
        Seconds(FreeWheelManager::SILENT_BRIDGE_SECONDS + 0.5f);
    }
    Frames(2);
    EXPECT_FALSE(session->SessionActive());
    EXPECT_EQ(rewards, c.rewards);
    // Exactly one of the two callbacks runs per session: a paid case gives 1 reward and 0
    // failures, any other 0 and 1.
    EXPECT_EQ(failures, 1 - c.rewards);
    EXPECT_EQ(ErrorPopups() - popupsBefore, c.rewards == 1 ? 0 : 1);
    EXPECT_FLOAT_EQ(engine::AudioSystem::Of(*engine_).MasterVolume(), 0.8f) << "the game's sound comes back";
    // Messages after the session belong to none: no reward, no popup.
    controller->OnFreeWheelMessage("SHOW_COMPLETED");
    controller->OnFreeWheelMessage("SHOW_ENDED");
    EXPECT_EQ(rewards, c.rewards);
  }
}

TEST_F(VideoSession, TheDesktopPlayerPaysOnlyWhenItsCountdownRunsOut) {
  auto* player = controller->gameObject().GetComponent<LocalVideoPlayer>();
  ASSERT_NE(player, nullptr);
  // No SilentBridge is set here, so the scene's own player, on the controller's object, has to
  // drive the session with its messages.
  ASSERT_TRUE(session->RequestPrerollAd([this] { ++rewards; }, [this] { ++failures; }));
  Frames(2);
  ASSERT_TRUE(player->Playing());
  // Part of the video is watched before the skip, so having started it is not enough to be paid.
  Seconds(2);
  player->Skip();
  Frames(2);
  EXPECT_EQ(rewards, 0);
  EXPECT_EQ(failures, 1);

  // The counters are not reset: this session has to add one reward and leave the single failure
  // from the skip as it was. It also shows that a skipped session does not block the next.
  ASSERT_TRUE(session->RequestPrerollAd([this] { ++rewards; }, [this] { ++failures; }));
  Seconds(LocalVideoPlayer::HOUSE_REEL_SECONDS + 0.5f);
  EXPECT_FALSE(player->Playing());
  EXPECT_EQ(rewards, 1);
  EXPECT_EQ(failures, 1);
  std::vector<std::string> phases;
  for (const auto& e : Events("video_reward")) phases.push_back(e["what"]);
  // Two events over both sessions, the last of them the grant.
  ASSERT_EQ(phases.size(), 2u);
  EXPECT_EQ(phases[1], "granted");
}

}  // namespace
}  // namespace popfall::testing
