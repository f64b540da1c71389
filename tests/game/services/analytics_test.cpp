// Analytics events as JSON lines: what a line holds, the setting that turns
// them off, lifecycle events, and writes that fail without stopping the game.
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <thread>

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/engine.h"
#include "engine/platform/application.h"
#include "engine/store/memory_store.h"
#include "game/services/analytics_manager.h"
#include "game/services/save_handler.h"
#include "game/services/save_keys.h"
#include "tests/engine/store/temp_dir.h"
#include "tests/game/services/analytics_lines.h"

namespace popfall {
namespace {

using testing::AnalyticsLines;
using testing::AnalyticsNames;
using Names = std::vector<std::string>;

// "2026-03-01T12:00:00.250Z": digits where the pattern has 9, the rest as written.
bool IsUtcMillis(const std::string& text) {
  const std::string pattern = "9999-99-99T99:99:99.999Z";
  // Lengths must match first, because the loop indexes both strings with one counter.
  if (text.size() != pattern.size()) return false;
  // The cast matters: std::isdigit is undefined for a negative char other than EOF, which a byte
  // above 0x7f can be.
  for (size_t i = 0; i < text.size(); ++i)
    if (pattern[i] == '9' ? !std::isdigit(static_cast<unsigned char>(text[i])) : text[i] != pattern[i]) return false;
  return true;
}

// Gives each test its own temporary directory, in-memory store and engine. SaveHandler is reached
// through static calls, so it is reset on both sides of a test to keep one test's store out of the
// next.
class AnalyticsTest : public engine::testing::TempDirTest {
 protected:
  void SetUp() override {
    TempDirTest::SetUp();
    SaveHandler::ResetForTests();
    SaveHandler::UseStore(store);
    // Accepted from the start, so that posts reach the file at once; the tests about consent
    // delete this key first.
    store->SetInt(StaticStrings::SaveKeys::AgreementAccepted, 1);
  }
  void TearDown() override {
    SaveHandler::ResetForTests();
    TempDirTest::TearDown();
  }
  // Tests call this as often as they like and reach the same manager: two StartLifecycle calls
  // made through it give one start event.
  AnalyticsManager& Analytics() {
    AnalyticsManager& analytics = AnalyticsManager::Of(engine);
    analytics.UseDataDir(dir_);
    return analytics;
  }
  std::filesystem::path File() const { return dir_ / ANALYTICS_FILE; }

  // Shared with SaveHandler, so a test can read or change a key directly and the game code sees
  // the same values. Being declared before the engine, this pointer is released after the engine
  // is gone.
  std::shared_ptr<engine::MemoryStore> store = std::make_shared<engine::MemoryStore>();
  engine::Engine engine;
};

TEST_F(AnalyticsTest, EachPostIsOneLineWithNameTimeAndDataAndOneLogLine) {
  engine::LogCapture log;
  Analytics().Post("Game Started", {{"Game type", "Endless"}, {"Character used", "Tavik"}});
  Analytics().Post("First interaction");
  // Text that is not UTF-8 still makes a line of valid JSON.
  Analytics().Post("Purchase", {{"What", std::string("unlock \xff")}, {"Price", 3000}});

  const std::vector<nlohmann::json> lines = AnalyticsLines(File());
  ASSERT_EQ(lines.size(), 3u);
  for (const nlohmann::json& line : lines) {
    EXPECT_TRUE(IsUtcMillis(line.at("time").get<std::string>())) << line;
    EXPECT_TRUE(line.at("data").is_object()) << line;
  }
  EXPECT_EQ(lines[0]["name"], "Game Started");
  // The outer parentheses keep the commas inside the braces from splitting the macro's arguments.
  EXPECT_EQ(lines[0]["data"], (nlohmann::json{{"Game type", "Endless"}, {"Character used", "Tavik"}}));
  // A post without data still writes an object, empty rather than null or absent.
  EXPECT_EQ(lines[1]["data"], nlohmann::json::object());
  EXPECT_EQ(lines[2]["data"]["Price"], 3000);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "Analytics: Game Started"));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "Analytics: First interaction"));

  // The next run adds to the file; it never starts it again.
  engine::Engine nextRun;
  // A second engine stands for the next start of the game. Its manager knows the file just by the
  // directory, and its event must come fourth, after the three already there.
  AnalyticsManager& next = AnalyticsManager::Of(nextRun);
  next.UseDataDir(dir_);
  next.Post("Game Complete");
  EXPECT_EQ(AnalyticsNames(File()), (Names{"Game Started", "First interaction", "Purchase", "Game Complete"}));
}

TEST_F(AnalyticsTest, TheStoredSettingTurnsEventsOffAndOnAgain) {
  EXPECT_TRUE(AnalyticsManager::IsEnabled()) << "on by default";
  AnalyticsManager::SetEnabled(false);
  // The fallback is -1, so reading 0 shows that the setting was really written and is not just
  // absent.
  EXPECT_EQ(store->GetInt(StaticStrings::SaveKeys::Analytics, -1), 0);
  engine::LogCapture log;
  Analytics().Post("Game Started");
  Analytics().StartLifecycle();
  // While off, an event leaves no trace: no file is created, and the log capture stays free of
  // analytics lines.
  EXPECT_FALSE(std::filesystem::exists(File()));
  EXPECT_FALSE(log.Contains("Analytics:"));

  AnalyticsManager::SetEnabled(true);
  Analytics().Post("Game Complete");
  // One name only: what was posted while the setting was off is dropped, not held back for later.
  EXPECT_EQ(AnalyticsNames(File()), Names{"Game Complete"});
}

TEST_F(AnalyticsTest, LifecycleStartsOnceAndFollowsTheApplicationToTheBackgroundAndBack) {
  engine::Application& app = engine::Application::Of(engine);
  Analytics().StartLifecycle();
  // The repeated call must add neither a second start event nor a second reaction to pause and
  // resume, which the exact list of three names below would show.
  Analytics().StartLifecycle();
  app.NotifyPause(true);
  app.NotifyPause(false);
  const std::vector<nlohmann::json> lines = AnalyticsLines(File());
  EXPECT_EQ(AnalyticsNames(File()), (Names{"Lifecycle Start", "Lifecycle Pause", "Lifecycle Resume"}));
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines[0]["data"]["version"], POPFALL_VERSION);
}

TEST_F(AnalyticsTest, NothingIsWrittenBeforeTheAgreementAndWhatWaitedLandsInOrderOnceAccepted) {
  // Undoes the acceptance that SetUp stored, so the events below have to wait.
  store->DeleteKey(StaticStrings::SaveKeys::AgreementAccepted);
  {
    // A run that ends before the player accepts drops what it held.
    engine::Engine declined;
    AnalyticsManager& analytics = AnalyticsManager::Of(declined);
    analytics.UseDataDir(dir_);
    // This event is still held when the inner scope closes and the engine is destroyed, so the
    // file must not exist afterwards.
    analytics.StartLifecycle();
  }
  EXPECT_FALSE(std::filesystem::exists(File()));

  engine::LogCapture log;
  AnalyticsManager& analytics = Analytics();
  analytics.StartLifecycle();
  engine::Application::Of(engine).NotifyPause(true);
  analytics.Post("App launched", {{"where", "loading"}});
  EXPECT_FALSE(std::filesystem::exists(File()));
  // The text searched for ends in an opening brace, so a log line that names the event without its
  // data would still be allowed.
  EXPECT_FALSE(log.Contains("Analytics: Lifecycle Start {")) << "no event's values reach even the log before consent";
  EXPECT_FALSE(log.Contains("\"loading\""));
  // The three are Lifecycle Start, Lifecycle Pause and App launched; holding keeps their order for
  // the list checked below.
  EXPECT_EQ(analytics.HeldCount(), 3u);

  // Times are written to the millisecond. Without this gap the first held event and the last one
  // could share a time, and the strict comparison below would fail.
  std::this_thread::sleep_for(std::chrono::milliseconds(5));
  store->SetInt(StaticStrings::SaveKeys::AgreementAccepted, 1);
  analytics.OnAgreementAccepted();
  analytics.Post("First interaction");
  EXPECT_EQ(AnalyticsNames(File()), (Names{"Lifecycle Start", "Lifecycle Pause", "App launched", "First interaction"}));
  const std::vector<nlohmann::json> lines = AnalyticsLines(File());
  ASSERT_EQ(lines.size(), 4u);
  // Comparing text is enough here, since a fixed-width UTC time with the largest unit first sorts
  // in time order.
  EXPECT_LT(lines[0]["time"].get<std::string>(), lines[3]["time"].get<std::string>())
      << "a held event keeps the time it happened";
  EXPECT_EQ(lines[2]["data"]["where"], "loading");
  EXPECT_EQ(analytics.HeldCount(), 0u);
}

TEST_F(AnalyticsTest, HeldEventsAreCappedAndDroppedWhenTheSettingGoesOffBeforeTheAgreement) {
  store->DeleteKey(StaticStrings::SaveKeys::AgreementAccepted);
  AnalyticsManager& analytics = Analytics();
  engine::LogCapture log;
  // Goes ten past the cap. The count must stop at the cap, and the ten events over it must share a
  // single warning instead of logging one each.
  for (std::size_t i = 0; i < AnalyticsManager::MAX_HELD_EVENTS + 10; ++i) analytics.Post("Screen " + std::to_string(i));
  EXPECT_EQ(analytics.HeldCount(), AnalyticsManager::MAX_HELD_EVENTS);
  EXPECT_EQ(std::count_if(log.Records().begin(), log.Records().end(),
                          [](const engine::LogRecord& r) { return r.level == engine::LogLevel::Warning; }),
            1);

  // The setting goes off while the queue is full, so the acceptance that follows has to empty the
  // queue without writing any of it.
  AnalyticsManager::SetEnabled(false);
  store->SetInt(StaticStrings::SaveKeys::AgreementAccepted, 1);
  analytics.OnAgreementAccepted();
  EXPECT_EQ(analytics.HeldCount(), 0u);
  EXPECT_FALSE(std::filesystem::exists(File()));
}

TEST_F(AnalyticsTest, AFailedWriteIsOneErrorLineAndLaterEventsLandWhenItCanAgain) {
  const std::filesystem::path dataDir = dir_ / "data";
  const std::filesystem::path file = dataDir / ANALYTICS_FILE;
  struct Case {
    const char* name;
    std::function<void()> breakIt, mend;
    // Root is not stopped by file permissions, so the read-only case cannot make a write fail
    // there and is skipped for user id 0.
    bool rootWritesAnyway = false;
  };
  const Case cases[] = {
      {"the data directory is gone", [&] { std::filesystem::remove_all(dataDir); },
       [&] { std::filesystem::create_directory(dataDir); }},
      {"the file's name is taken by a folder", [&] { std::filesystem::create_directory(file); },
       [&] { std::filesystem::remove(file); }},
      {"the file is read-only", [&] { engine::testing::WriteBytes(file.string(), ""); chmod(file.c_str(), 0444); },
       [&] { chmod(file.c_str(), 0644); }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.rootWritesAnyway && ::geteuid() == 0) continue;
    // Each case gets an empty directory and its own engine, so neither files nor manager state
    // carry over from the case before.
    std::filesystem::remove_all(dataDir);
    std::filesystem::create_directory(dataDir);
    engine::Engine run;
    AnalyticsManager& analytics = AnalyticsManager::Of(run);
    analytics.UseDataDir(dataDir);
    // Breaks things after the manager has been given its directory, so the failure first shows
    // when an event is written.
    c.breakIt();
    {
      engine::LogCapture log;
      analytics.Post("Game Started");
      analytics.Post("Game Complete");
      int errors = 0;
      // Each comparison adds 0 or 1. Two failed posts must still give one error in total.
      for (const engine::LogRecord& r : log.Records()) errors += r.level == engine::LogLevel::Error;
      EXPECT_EQ(errors, 1);
      EXPECT_TRUE(log.Contains(engine::LogLevel::Error, file.string())) << "the line names the file";
      EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "Analytics: Game Complete")) << "still logged";
    }
    c.mend();
    analytics.Post("Unlocked Character");
    // The two events posted during the fault are lost, not replayed, so the file holds just the
    // one posted after mending.
    EXPECT_EQ(AnalyticsNames(file), Names{"Unlocked Character"});
  }
}

}  // namespace
}  // namespace popfall
