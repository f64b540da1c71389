// Display ads: the configuration reader's faults by member, the key-value
// bands and their saving, the installed-apps rule, the one-deep queues, house
// ads chosen by audience, the configuration served by a loopback server, and
// an interstitial that waits for the menus however early it loads.
#include <gtest/gtest.h>

#include <chrono>
#include <limits>
#include <thread>

#include "engine/engine.h"
#include "engine/res/resources.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "engine/store/memory_store.h"
#include "engine/ui/ui_image.h"
#include "game/presentation/background_art.h"
#include "game/services/local_clock.h"
#include "game/services/save_handler.h"
#include "game/services/save_keys.h"
#include "game/startup/dfp.h"
#include "game/startup/dfp_manager.h"
#include "game/startup/house_ad_view.h"
#include "tests/engine/net/loopback_server.h"
#include "tests/game/core/game_scene_fixture.h"

namespace popfall {
namespace {

using namespace std::chrono_literals;
namespace Keys = StaticStrings::SaveKeys;

// The bare path is enough for the reader and chooser tests; the tests that load the sprite run on
// AdState, whose SetUp registers the art first.
constexpr const char* IMAGE = "Backgrounds/BG_Loading";  // a generated sprite every test engine has

// A configuration with this game's entry, two siblings and house ads; `extra` adds members to "data".
std::string Config(const std::string& gameName = "Popfall", const std::string& extra = "") {
  // The JSON is raw literals with values spliced between them. The last literal has already closed
  // the "HouseAds" array when `extra` is appended, so a non-empty `extra` has to begin with a
  // comma, as in `,"X":1`; the final "}}" closes "data" and then the root. List order matters to
  // the tests: they read the "house" ad as HouseAds[1], and expect the veteran ad, listed first,
  // where both ads fit.
  return R"({"data":{"Version":"3","MaxInstalledApps":-1,"GameConfigs":[
    {"GameName":")" + gameName + R"(","SchemeName":"popfall","AdUnitId":"/1/popfall","Promo":"pf","PackageName":"org.popfall",
     "TimesPlayedThresholds":[5,10,20],"TimeSpentThresholds":[60],"MoneySpentThresholds":[]},
    {"GameName":"Sky","SchemeName":"sky","PackageName":"org.sky"},
    {"GameName":"Reef","SchemeName":"reef","PackageName":"org.reef"}],
   "HouseAds":[
    {"Id":"veteran","Image":")" + IMAGE + R"(","Text":"Welcome back","Target":"https://example.org/v","Kinds":["interstitial"],
     "Audience":["timesplayed_2"]},
    {"Id":"house","Image":")" + IMAGE + R"(","Text":"Forty levels","Target":"https://example.org/h"}])" + extra + "}}";
}

// A slip in a test's own JSON throws here, so it can't pass for a fault found by the reader.
nlohmann::json Json(const std::string& text) { return nlohmann::json::parse(text); }

// The reader returns either a config or a fault, so the fault is printed when the config is
// absent, and the ASSERT stops the test before the lines below dereference it.
TEST(AdConfiguration, AGoodConfigurationReadsWhole) {
  const DFPConfigRead read = ReadDFPConfiguration(Json(Config()));
  ASSERT_TRUE(read.config) << read.fault;
  EXPECT_EQ(read.config->GameConfigs.size(), 3u);
  const DFPGameConfiguration* game = FindGameConfig(*read.config, "Popfall");
  ASSERT_NE(game, nullptr);
  EXPECT_EQ(game->TimesPlayedThresholds, (std::vector<std::int32_t>{5, 10, 20}));
  EXPECT_EQ(FindGameConfig(*read.config, "popfall"), nullptr) << "the name matches exactly";
  EXPECT_EQ(read.config->HouseAds[1].Kinds.size(), 3u) << "no kinds: every kind";
  // Absent, MaxInstalledApps means no limit.
  EXPECT_EQ(ReadDFPConfiguration(Json(R"({"data":{}})")).config->MaxInstalledApps, UNLIMITED_APPS);
}

// Faults are matched by a part of their text, which fixes the path to the broken member, such as
// data.GameConfigs[0].Promo, and leaves the rest of the wording free to change.
TEST(AdConfiguration, EachBrokenAnswerNamesItsMember) {
  struct Case {
    std::string body;
    std::string fault;  // a part of the fault
  };
  // The object is left open on purpose, so that a case can append members and close it. Where a
  // case repeats "Target" or "Text", the parser keeps the last value, and the good one given here
  // is overridden.
  const std::string ad = R"({"Id":"a","Image":"Ads/A","Text":"t","Target":"https://x.org")";
  // Each body breaks one rule, so the expected fault can't be hidden by another. The numbers sit
  // at the edges: 18446744073709551615 is the largest unsigned 64-bit value, and 4294967295 cut
  // down to 32 bits would become -1, which InstalledApps takes as no limit, so the range has to be
  // checked before the value is narrowed.
  const Case cases[] = {
      {R"([1,2])", "object member 'data'"},
      {R"({"data":"{}"})", "object member 'data'"},
      {R"({"data":{"GameConfigs":{}}})", "data.GameConfigs: should be an array"},
      {R"({"data":{"GameConfigs":[7]}})", "data.GameConfigs[0]: should be an object"},
      {R"({"data":{"GameConfigs":[{"Promo":5}]}})", "data.GameConfigs[0].Promo: should be a string"},
      {R"({"data":{"GameConfigs":[{"TimesPlayedThresholds":[10,5]}]}})",
       "data.GameConfigs[0].TimesPlayedThresholds[1]: 5 is below"},
      {R"({"data":{"GameConfigs":[{"TimeSpentThresholds":["1"]}]}})", "TimeSpentThresholds[0]: should be a whole number"},
      {R"({"data":{"GameConfigs":[{"MoneySpentThresholds":[18446744073709551615]}]}})", "outside 32 bits"},
      {R"({"data":{"MaxInstalledApps":2.5}})", "data.MaxInstalledApps: should be a whole number"},
      {R"({"data":{"MaxInstalledApps":4294967295}})", "data.MaxInstalledApps: 4294967295 is outside 32 bits"},
      {R"({"data":{"HouseAds":[{"Id":"a","Text":"t"}]}})", "needs one of Image"},
      {R"({"data":{"HouseAds":[{"Id":"a","Image":"A","ImageUrl":"https://x.org/a.png"}]}})", "needs one of Image"},
      {R"({"data":{"HouseAds":[{"Id":"a","Image":"../../etc/passwd"}]}})", "is not a resource path"},
      {R"({"data":{"HouseAds":[{"Id":"a","ImageUrl":"file:///etc/passwd"}]}})", "ImageUrl: is not an http"},
      {R"({"data":{"HouseAds":[)" + ad + R"(,"Target":"http://x.org"}]}})", "Target: is not an https://"},
      {R"({"data":{"HouseAds":[)" + ad + R"(,"Kinds":["popup"]}]}})", "'popup' is not banner, interstitial or native"},
      {R"({"data":{"HouseAds":[)" + ad + R"(,"Text":")" + std::string(300, 'x') + R"("}]}})", "more than 200"},
      {R"({"data":{"HouseAds":[{"Image":"Ads/A"}]}})", "Id: is missing"},
  };
  for (const Case& c : cases) {
    // One bad member refuses the whole answer: no partly read configuration comes back, even when
    // the fault is in a single ad or threshold.
    const DFPConfigRead read = ReadDFPConfiguration(Json(c.body));
    EXPECT_FALSE(read.config) << c.body;
    EXPECT_NE(read.fault.find(c.fault), std::string::npos) << c.body << "\n" << read.fault;
  }
  // The check the remote answer goes through also wants this game's entry.
  EXPECT_NE(DFPConfigurationShape("Popfall").check(Json(Config("Other"))).find("no entry with GameName 'Popfall'"),
            std::string::npos);
  // The shape's check reports through its text: empty means accepted, anything else is the fault.
  EXPECT_EQ(DFPConfigurationShape("Popfall").check(Json(Config())), "");
}

// The band is the index of the last threshold the value has reached, as text. With {5,10,20}, 12
// has reached 5 and 10, so the band is "1". A value below the first threshold is also in band "0",
// so 3 and 7 can't be told apart. With equal thresholds the later index counts: 7 against {5,5,10}
// gives "1".
TEST(AdKeyValues, BandsFollowTheThresholds) {
  struct Case {
    std::int32_t value;
    std::vector<std::int32_t> thresholds;
    const char* band;
  };
  const Case cases[] = {
      {3, {5, 10, 20}, "0"},  {12, {5, 10, 20}, "1"}, {25, {5, 10, 20}, "2"},  // the three of the rule
      {5, {5, 10, 20}, "0"},  {7, {5, 10, 20}, "0"},  {10, {5, 10, 20}, "1"}, {20, {5, 10, 20}, "2"},
      {0, {5}, "0"},          {99, {5}, "0"},         {3, {5, 5, 10}, "0"},   {7, {5, 5, 10}, "1"},
      {42, {}, "42"},  // no thresholds: the value itself
  };
  for (const Case& c : cases) EXPECT_EQ(Band(c.value, c.thresholds), c.band) << c.value;
}

// Puts an in-memory store behind SaveHandler, so a test can plant values before the code under
// test runs and read back what it wrote. Each test gets a new fixture and so an empty store.
class AdStore : public ::testing::Test {
 protected:
  void SetUp() override {
    // SaveHandler is reached through static calls and outlives a fixture, so it is reset before
    // the store goes in as well as after the test; otherwise a store left by an earlier test could
    // still answer.
    SaveHandler::ResetForTests();
    SaveHandler::UseStore(store);
  }
  void TearDown() override { SaveHandler::ResetForTests(); }
  std::shared_ptr<engine::MemoryStore> store = std::make_shared<engine::MemoryStore>();
};

// Load takes the run's start time and Save its end, both in seconds; the difference is turned into
// minutes and added to the stored total, and the play count grows by one. With 10 minutes stored,
// 90 s and 150 s both end at 12, because 1.5 and 2.5 each round to the even 2.
TEST_F(AdStore, KeyValuesAddThisRunAtQuitRoundingHalvesToEven) {
  struct Case {
    std::int32_t storedMinutes, storedPlays;
    double seconds;
    std::int32_t minutes, plays;
  };
  // The negative row shows where the repair happens: -5 and -1 count as 0 before the run is added,
  // so 60 s gives 1 minute and 1 play, not -4 and 0. At the 32-bit maximum both sums stay where
  // they are.
  const Case cases[] = {
      {10, 3, 90, 12, 4},    // 1.5 minutes: 2
      {10, 3, 150, 12, 4},   // 2.5 minutes: 2
      {0, 0, 30, 0, 1},      // 0.5 minutes: 0
      {0, 0, 45, 1, 1},
      {std::numeric_limits<std::int32_t>::max(), std::numeric_limits<std::int32_t>::max(), 600,
       std::numeric_limits<std::int32_t>::max(), std::numeric_limits<std::int32_t>::max()},  // stops, never wraps
      {-5, -1, 60, 1, 1},    // a broken store reads as 0
  };
  // The store is kept from case to case, which is harmless for the two counters because each case
  // overwrites both before Load.
  for (const Case& c : cases) {
    store->SetInt(std::string(Keys::TimeSpent), c.storedMinutes);
    store->SetInt(std::string(Keys::TimesPlayed), c.storedPlays);
    DFPKeyValues values;
    values.Load(DFPGameConfiguration{}, 1000);
    // The start of 1000 is arbitrary, since only the difference counts; starting above zero would
    // expose code that took the end time itself as the length of the run.
    values.Save(1000 + c.seconds);
    EXPECT_EQ(store->GetInt(std::string(Keys::TimeSpent), -1), c.minutes) << c.seconds;
    EXPECT_EQ(store->GetInt(std::string(Keys::TimesPlayed), -1), c.plays);
    // No case plants a money value, so the 0 has to come from Save itself; in the first case a key
    // left unwritten would read as the default -1.
    EXPECT_EQ(store->GetInt(std::string(Keys::MoneySpent), -1), 0);
  }
}

// The result lists the schemes of the installed siblings in configuration order. The game's own
// entry is left out, a package counts once, and then the maximum cuts the list: a negative one
// means no limit, 0 gives none, and one above the number found changes nothing.
TEST(AdInstalledApps, SiblingsOnceEachTrimmedToTheMaximum) {
  DFPConfiguration config = *ReadDFPConfiguration(Json(Config())).config;
  // A second entry with Sky's package: the package is asked once, its first entry's scheme kept.
  config.GameConfigs.push_back({"SkyLite", "", "skylite", "", "", "org.sky", {}, {}, {}});
  // Every package counts as installed here, so whatever is absent from the result was removed by
  // the rule itself: Popfall's own entry, the second org.sky entry, or the entries past the
  // maximum.
  auto everything = [](std::string_view) { return true; };
  struct Case {
    std::int32_t max;
    std::vector<std::string> schemes;
  };
  const Case cases[] = {{-1, {"sky", "reef"}}, {-7, {"sky", "reef"}}, {0, {}}, {1, {"sky"}}, {2, {"sky", "reef"}},
                        {9, {"sky", "reef"}}};
  for (const Case& c : cases) {
    config.MaxInstalledApps = c.max;
    EXPECT_EQ(InstalledApps(config, "Popfall", everything), c.schemes) << c.max;
  }
  config.MaxInstalledApps = -1;
  // With only org.reef installed, Sky drops out although it comes first, so the answer follows the
  // installed test and not just the order of the list.
  EXPECT_EQ(InstalledApps(config, "Popfall", [](std::string_view p) { return p == "org.reef"; }),
            (std::vector<std::string>{"reef"}));
}

// An ad serves a request when its kinds include the kind asked for and its audience, if it has
// one, matches the request's extras. The "house" ad names neither and fits all these requests,
// which makes it the fallback for the newcomer and for the banner.
TEST(AdChoice, AHouseAdServesOnlyTheRequestsItsAudienceMatches) {
  const DFPConfiguration config = *ReadDFPConfiguration(Json(Config())).config;
  const AdExtras newcomer{{"timesplayed_0", "true"}};
  const AdExtras veteran{{"timesplayed_2", "true"}};
  EXPECT_EQ(ChooseHouseAd(config, AdKind::Interstitial, newcomer)->Id, "house");
  // Both ads fit this request, so the choice between them is what is tested: the veteran ad,
  // listed first, has to win.
  EXPECT_EQ(ChooseHouseAd(config, AdKind::Interstitial, veteran)->Id, "veteran");
  EXPECT_EQ(ChooseHouseAd(config, AdKind::Banner, veteran)->Id, "house") << "the veteran ad is interstitial only";
  // Having no ad to serve is an ordinary result, given as null, so a caller has to test the
  // pointer before using it.
  EXPECT_EQ(ChooseHouseAd(DFPConfiguration{}, AdKind::Banner, veteran), nullptr);
}

// Adds an engine with the background art registered and a listener that turns each "ad" trace line
// into "kind phase", such as "banner loaded". The tests compare these strings, which shows the
// order of events as well as the final state.
class AdState : public AdStore {
 protected:
  void SetUp() override {
    // The base SetUp comes first so that the memory store is in place before any test in this
    // fixture makes key-values or ads.
    AdStore::SetUp();
    RegisterBackgroundArt(engine::Resources::Of(engine));
    engine.trace().SetListener([this](const nlohmann::json& line) {
      if (line["ev"] == "ad") ads.push_back(line["kind"].get<std::string>() + " " + line["phase"].get<std::string>());
    });
  }
  engine::Engine engine;
  std::vector<std::string> ads;
};

// Follows requests made too early: each kind has a single waiting place, so a second request adds
// nothing, and Initialize empties both places.
TEST_F(AdState, RequestsBeforeTheConfigurationWaitOneDeep) {
  DFP dfp(engine, AdPlatform{true, {}});
  DFPKeyValues first, second;
  first.Load(DFPGameConfiguration{}, 0);
  second.Load(DFPGameConfiguration{}, 0);
  dfp.RequestInterstitial(&first);
  dfp.RequestInterstitial(&second);
  dfp.RequestBanner();
  dfp.RequestBanner();
  EXPECT_TRUE(dfp.interstitialQueued() && dfp.bannerQueued());
  EXPECT_TRUE(ads.empty()) << "nothing is asked before the configuration";

  const DFPConfiguration config = *ReadDFPConfiguration(Json(Config())).config;
  // Initialize sends what was waiting within this call, without a frame being run. The banner goes
  // first although the interstitial was asked for first, so the trace expected below follows a
  // fixed order and not the order of the requests.
  dfp.Initialize(&config, FindGameConfig(config, "Popfall"));
  EXPECT_FALSE(dfp.interstitialQueued() || dfp.bannerQueued());
  // One banner and one interstitial, however many were asked for.
  EXPECT_EQ(ads, (std::vector<std::string>{"banner requested", "banner loaded", "interstitial requested",
                                           "interstitial loaded"}));
  EXPECT_TRUE(dfp.bannerLoaded() && dfp.interstitialLoaded());
  EXPECT_FALSE(dfp.bannerShown()) << "a loaded banner waits hidden for its slot";

  // Key-values that were never loaded send nothing.
  ads.clear();
  DFPKeyValues unloaded;
  dfp.RequestInterstitial(&unloaded);
  dfp.RequestInterstitial(nullptr);
  EXPECT_TRUE(ads.empty());
}

TEST_F(AdState, AMissingImageIsAFailedLoad) {
  DFP dfp(engine, AdPlatform{false, {}});
  DFPConfiguration config = *ReadDFPConfiguration(Json(Config())).config;
  // The images are changed after the configuration was read, so the reader has no part in the
  // failure: it has to come from loading, and it has to leave nothing that ShowBanner could show.
  for (HouseAd& ad : config.HouseAds) ad.Image = "Ads/NoSuchArt";
  dfp.Initialize(&config, FindGameConfig(config, "Popfall"));
  dfp.RequestBanner();
  EXPECT_FALSE(dfp.bannerLoaded());
  EXPECT_FALSE(dfp.ShowBanner());
  EXPECT_EQ(ads.back(), "banner failed");
}

// One image is asked for three times on the same DFP. The two requests that can't be filled must
// leave it without a texture, or the last check would prove nothing.
TEST_F(AdState, ANativeAdFillsItsTargetsImageFromAHouseAdOfItsTemplate) {
  DFP dfp(engine, AdPlatform{true, {}});
  DFPConfiguration config = *ReadDFPConfiguration(Json(Config())).config;
  // Only the "house" ad can answer here: it names no kinds and so serves native ads too, while the
  // veteran ad is for interstitials only and would not do even with a template.
  config.HouseAds[1].Templates = {"BigImage"};
  dfp.Initialize(&config, FindGameConfig(config, "Popfall"));
  engine::GameObject* slot = engine.world().CreateObject("StoreBanner");
  auto* image = slot->AddComponent<engine::UIImage>();
  dfp.LoadCustomNativeTemplateAd(image, "/1/native", {"Small"});
  EXPECT_EQ(image->texture(), engine::NO_TEXTURE) << "no house ad fills that template";
  dfp.LoadCustomNativeTemplateAd(image, "/1/native", {});
  EXPECT_EQ(image->texture(), engine::NO_TEXTURE) << "no template ids: nothing asked";
  // One matching id among those offered is enough; "Small" has no ad, but "BigImage" does.
  dfp.LoadCustomNativeTemplateAd(image, "/1/native", {"Small", "BigImage"});
  EXPECT_EQ(image->texture(), engine::Resources::Of(engine).GetSprite(IMAGE));
  EXPECT_EQ(ads.back(), "native shown");
}

// The diagonal in inches is the pixel diagonal divided by the dots per inch: 1536 by 2048 is 2560
// pixels, and 2560 / 264 is about 9.7. The cases place the limit between 6.49 inches, still a
// phone, and 7.1 inches, already a tablet.
TEST(AdBanner, ThePhoneOrTabletSizeFollowsTheScreensDiagonal) {
  struct Case {
    int width, height;
    float dpi;
    bool phone;
  };
  const Case cases[] = {
      {1080, 1920, 420, true},   // a 5.2-inch phone
      {1536, 2048, 264, false},  // a 9.7-inch tablet
      {1170, 2532, 430, true},   // 6.49 inches: still a phone
      {1080, 2400, 370, false},  // 7.1 inches
      {540, 960, 96, false},     // the desktop window: a tablet's banner
  };
  for (const Case& c : cases) {
    EXPECT_EQ(IsPhoneScreen(c.width, c.height, c.dpi), c.phone) << c.width << "x" << c.height;
    // The size is asked for with the expected answer, not the computed one, so a wrong phone test
    // doesn't also show up as wrong banner sizes.
    const BannerSize size = BannerSizeFor(c.phone);
    EXPECT_EQ(size.width, c.phone ? 300 : 600);
    EXPECT_EQ(size.height, c.phone ? 250 : 400);
  }
}

}  // namespace
}  // namespace popfall
