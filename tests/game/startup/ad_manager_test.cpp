// The display-ad manager against a loopback server: each served configuration
// has its outcome (a refused one keeps the stored configuration, with its
// fault named), the banner slot of the interlude, and interstitials that wait
// for the menus, never showing over a round.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "engine/core/log.h"
#include "engine/engine.h"
#include "engine/res/resources.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "engine/store/memory_store.h"
#include "game/presentation/background_art.h"
#include "game/services/save_handler.h"
#include "game/startup/dfp_manager.h"
#include "game/startup/house_ad_view.h"
#include "tests/engine/net/loopback_server.h"
#include "tests/game/core/game_scene_fixture.h"

namespace popfall {
namespace {

using namespace std::chrono_literals;

constexpr const char* IMAGE = "Backgrounds/BG_Loading";
// The tests write under this key directly to play the part of a configuration accepted earlier, so
// it must match the key the manager reads.
const std::string STORED_KEY = "Remote_AdConfiguration";

// Builds a configuration with one game entry and one house ad. The game name decides whether the
// manager finds its entry, and the ad id later shows which configuration the banner came from.
std::string Config(const std::string& gameName, const std::string& adId) {
  return R"({"data":{"GameConfigs":[{"GameName":")" + gameName + R"(","AdUnitId":"/1/pf","Promo":"pf"}],
    "HouseAds":[{"Id":")" + adId + R"(","Image":")" + IMAGE + R"(","Text":"Forty levels","Target":"https://example.org"}]}})";
}

class AdServed : public ::testing::Test {
 protected:
  void SetUp() override {
    SaveHandler::ResetForTests();
    SaveHandler::UseStore(store);
    const std::vector<engine::testing::LoopbackServer::Answer> table = {
        {"/good", 200, Config("Popfall", "fresh"), "application/json"},
        {"/other-game", 200, Config("Sky", "fresh"), "application/json"},
        {"/missing", 404, "<html><body>Not Found</body></html>", "text/html"},
        {"/broken", 500, "<html><body>Internal Server Error</body></html>", "text/html"},
        {"/portal", 200, "<!DOCTYPE html><html><body>Sign in to the network</body></html>", "text/html"},
        {"/empty", 200, "", "application/json"},
        {"/types", 200, R"({"data":{"GameConfigs":[{"GameName":"Popfall","Promo":7}]}})", "application/json"},
        {"/no-data", 200, R"({"Version":"3"})", "application/json"},
        {"/huge", 200, std::string(10 << 20, ' '), "application/json"},
    };
    // The server counts requests in the fixture's own counter, which it holds by reference.
    loopback.Serve(table, hits);
    loopback.ServeSilent("/silent", Config("Popfall", "late"), hits);
    loopback.Start();
  }
  void TearDown() override {
    // The server stops first, while the counter it writes to still exists: hits is declared after
    // loopback and is therefore destroyed before it.
    loopback.Stop();
    SaveHandler::ResetForTests();
  }

  // Owns the engine whose world holds the manager, so ads is usable only while the Run is alive.
  struct Run {
    std::unique_ptr<engine::Engine> engine = std::make_unique<engine::Engine>();
    DFPManager* ads = nullptr;
    std::vector<std::string> warnings;
  };
  // Starts one launch and ticks it until the fetch is over or the time is up. Running out of time
  // is not reported here, so a caller has to check fetchDone itself.
  std::unique_ptr<Run> Launch(const std::string& path, double maxSeconds = 8) {
    auto run = std::make_unique<Run>();
    RegisterBackgroundArt(engine::Resources::Of(*run->engine));
    RemoteAddresses addresses;
    addresses.adConfigUrl = path.empty() ? "" : loopback.UrlOf(path);
    run->ads = run->engine->world().CreateObject("DFPManager")->AddComponent<DFPManager>(addresses);
    // The limit is in real time because the requests are real. Ticks advance the game by 1/60 s
    // but sleep only 2 ms, so game time can run well ahead of the clock.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(maxSeconds);
    while (std::chrono::steady_clock::now() < deadline && !run->ads->fetchDone()) {
      run->engine->Tick(1.0f / 60);
      std::this_thread::sleep_for(2ms);
    }
    return run;
  }

  std::shared_ptr<engine::MemoryStore> store = std::make_shared<engine::MemoryStore>();
  engine::testing::LoopbackServer loopback;
  std::atomic<int> hits{0};
};

TEST_F(AdServed, EachServedConfigurationHasItsOutcome) {
  struct Case {
    const char* path;
    const char* bannerAd;  // the house ad the banner slot then holds
    const char* fault;     // in the warning, when refused
    // One request when the answer is accepted; otherwise the first try and two more.
    int requests;          // refused answers are asked for three times
  };
  const Case cases[] = {
      {"/good", "fresh", "", 1},
      {"/other-game", "stored", "no entry with GameName 'Popfall'", 3},
      {"/missing", "stored", "404", 3},
      {"/broken", "stored", "500", 3},
      {"/portal", "stored", "not JSON", 3},
      {"/empty", "stored", "empty", 3},
      {"/types", "stored", "data.GameConfigs[0].Promo: should be a string", 3},
      {"/no-data", "stored", "no member 'data'", 3},
      {"/huge", "stored", "limit", 3},
      {"/silent", "stored", "", 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    // Without this, the configuration taken from "/good" could still be in the store when the next
    // path is tried.
    store->DeleteAll();
    // What an earlier launch accepted.
    store->SetString(STORED_KEY, Config("Popfall", "stored"));
    hits = 0;
    // Capturing starts before the launch so that warnings from the very first request are
    // included.
    engine::LogCapture log;
    const auto started = std::chrono::steady_clock::now();
    // Three timeouts of 3 seconds already take 9, more than the usual limit of 8, so the silent
    // path gets 15.
    auto run = Launch(c.path, std::string(c.path) == "/silent" ? 15 : 8);
    ASSERT_TRUE(run->ads->fetchDone());
    EXPECT_EQ(hits.load(), c.requests);
    ASSERT_TRUE(run->ads->CanShowBanner());
    // "fresh" means the served configuration is in use, "stored" that the manager fell back to the
    // earlier one.
    EXPECT_EQ(run->ads->dfp().banner()->ad.Id, c.bannerAd);
    // An empty fault skips the search: "/good" has nothing to refuse, and "/silent" is judged by
    // its requests and its duration.
    if (*c.fault) {
      // The fault and the address must stand in the same warning, so two separate messages that
      // each hold one of them do not pass.
      const bool named = std::any_of(log.Records().begin(), log.Records().end(), [&](const engine::LogRecord& r) {
        return r.level == engine::LogLevel::Warning && r.message.find(c.fault) != std::string::npos &&
               r.message.find(loopback.UrlOf(c.path)) != std::string::npos;
      });
      EXPECT_TRUE(named) << "no warning names '" << c.fault << "' and the address";
    }
    if (std::string(c.path) == "/silent") {
      EXPECT_LT(std::chrono::steady_clock::now() - started, 12s) << "three 3-second timeouts and the waits between";
    }
    // Whatever was refused, the stored configuration is still there for the next launch.
    EXPECT_NE(store->GetString(STORED_KEY, ""), "");
  }
}

// The store is new for this test and holds no earlier configuration, so there is nothing to fall
// back on and the banner has no ad.
TEST_F(AdServed, WithNoAddressNothingIsAskedAndNoBannerShows) {
  auto run = Launch("");
  EXPECT_EQ(hits.load(), 0);
  EXPECT_TRUE(run->ads->fetchDone());
  EXPECT_FALSE(run->ads->CanShowBanner());
  EXPECT_FALSE(run->ads->ShowBanner());
}


// An interstitial that loads while a round is played waits for the menus:
// never over the playfield, shown once the round's screens are done.
class InterstitialBetweenRounds : public testing::GameSceneTest {};

TEST_F(InterstitialBetweenRounds, AnInterstitialLoadedMidRoundWaitsForTheMenus) {
  Build(QuickTuning(), /*throughScreens=*/true);
  // Stored before the manager is created, so that the configuration is there when it starts up.
  SaveHandler::SetDirectString(STORED_KEY, Config("Popfall", "house"));
  DFPManager* ads = engine_->world().CreateObject("DFPManager")->AddComponent<DFPManager>(RemoteAddresses{});
  // One finished round is then enough for an interstitial to be due at the next break.
  ads->interstitialEveryRounds = 1;
  Frames(2);
  ASSERT_TRUE(ads->dfp().initialized());

  controller().BeginGame();
  ASSERT_TRUE(RunUntil([&] { return Playing(); }, 900));
  // Requested by hand in the middle of the round. The load completes within the call, as the next
  // line checks without running a frame.
  ads->dfp().RequestInterstitial(&ads->dfp().GetKeyValues());
  ASSERT_TRUE(ads->dfp().interstitialLoaded());
  ASSERT_TRUE(ads->ShowBanner() == false) << "no banner over the playfield either";
  // Gives the manager two seconds of frames in which it could wrongly show the loaded ad.
  Seconds(2);
  EXPECT_FALSE(ads->interstitialView()->Shown());

  // Ends the round as a loss, which leads to the end-of-round screens that must be passed before
  // the menus return.
  hub().KillLineLoss();
  ASSERT_TRUE(PassEndOfRoundScreens());
  ASSERT_TRUE(RunUntil([&] { return ads->interstitialView()->Shown(); }, 600)) << "the menus came back without it";
  EXPECT_FALSE(GameController::PlayingGame());
  // A missing answer about the panel counts as not shown, so the check fails instead of reading an
  // empty optional.
  EXPECT_TRUE(MasterManager::IsScreenShown(PanelID::Navigation).value_or(false));
  ads->interstitialView()->Hide();
  EXPECT_EQ(Steps("ad", "phase").back(), "closed");
  // One at most between two rounds: the next one waits for the next break.
  ads->dfp().RequestInterstitial(&ads->dfp().GetKeyValues());
  // The menus are up and an ad is loaded, so only the limit per break holds it back. It must also
  // stay loaded, ready for the next break.
  Seconds(1);
  EXPECT_FALSE(ads->interstitialView()->Shown());
  EXPECT_TRUE(ads->dfp().interstitialLoaded());
}

}  // namespace
}  // namespace popfall
