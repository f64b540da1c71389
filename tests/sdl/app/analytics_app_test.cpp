// The real program's analytics file: a bot's rounds land in it; nothing is
// written before the agreement is accepted, nor with the player's setting off.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "engine/store/sqlite_store.h"
#include "game/services/analytics_manager.h"
#include "game/services/save_keys.h"
#include "game/services/save_store.h"
#include "tests/game/services/analytics_lines.h"

namespace popfall {
namespace {

namespace fs = std::filesystem;

// Runs the real program as a child process and judges it by the analytics file it leaves in its
// data directory. Each test gets its own temporary folder holding that directory and a copy of the
// resources with a faster difficulty table. A test calls PlayEndless, checks the exit code, then
// looks at the file; launches within one test share the data directory until the test clears it.
class AnalyticsApp : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("popfall_analytics_" + std::to_string(::getpid()) + "_" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir / "data");
    // Rows drop every second, so the bot loses a round within the run.
    resources = dir / "resources";
    fs::copy(POPFALL_SOURCE_RESOURCES, resources, fs::copy_options::recursive);
    // The copied tree already holds this table, so without overwrite_existing the copy would fail;
    // the source resources stay untouched.
    fs::copy_file(fs::path(POPFALL_TEST_FIXTURES) / "fast_rounds" / "DifficultySets.csv",
                  resources / "CSVs" / "DifficultySets.csv", fs::copy_options::overwrite_existing);
  }
  void TearDown() override { fs::remove_all(dir); }

  // Returns the program's exit code, or -1 when it did not exit normally, such as when a signal
  // ended it.
  int PlayEndless(const std::string& how = "--autoplay --frames 6000") {
    const std::string cmd = std::string(POPFALL_APP_BINARY) + " --data-dir " + (dir / "data").string() +
                            " --resources " + resources.string() + " --headless --seed 7 " + how +
                            " --log-level error > /dev/null 2>&1";
    const int status = std::system(cmd.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  fs::path dir, resources;
};

// A first launch that never gets past the agreement writes nothing at all.
TEST_F(AnalyticsApp, NothingIsWrittenBeforeTheAgreementIsAccepted) {
  // Replacing the default arguments drops --autoplay, so no bot is there to accept the agreement.
  ASSERT_EQ(PlayEndless("--frames 240"), 0);
  EXPECT_FALSE(fs::exists(dir / "data" / ANALYTICS_FILE));
}

TEST_F(AnalyticsApp, ABotRunWritesItsRoundsAndTheSettingOffWritesNothing) {
  ASSERT_EQ(PlayEndless(), 0);
  const std::vector<nlohmann::json> lines = testing::AnalyticsLines(dir / "data" / ANALYTICS_FILE);
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.front()["name"], "Lifecycle Start");
  int started = 0, completed = 0;
  for (const nlohmann::json& line : lines) {
    const nlohmann::json& data = line["data"];
    if (line["name"] == "Game Started") {
      ++started;
      EXPECT_EQ(data["Game type"], "Endless") << line;
      EXPECT_FALSE(data["Character used"].get<std::string>().empty()) << line;
    }
    if (line["name"] == "Game Complete") {
      ++completed;
      EXPECT_FALSE(data["Rank"].get<std::string>().empty()) << line;
    }
  }
  EXPECT_GE(started, 1);
  EXPECT_GE(completed, 1) << "the bot lost no round";
  // The frame limit can cut off the last round, leaving a start with no completion, but never the
  // reverse.
  EXPECT_LE(completed, started);

  // The first run's file must go, or the final check would find it. The save goes too, so the
  // setting is written into a new one.
  fs::remove_all(dir / "data");
  fs::create_directories(dir / "data");
  {
    engine::StoreOpenResult opened = engine::SqliteStore::Open((dir / "data" / SAVE_FILE_NAME).string());
    ASSERT_TRUE(opened.store) << opened.error;
    opened.store->SetInt(StaticStrings::SaveKeys::Analytics, 0);
    ASSERT_TRUE(opened.store->Save());
  }
  // A clean exit shows that the missing file is not just a failed launch.
  ASSERT_EQ(PlayEndless(), 0);
  EXPECT_FALSE(fs::exists(dir / "data" / ANALYTICS_FILE));
}

}  // namespace
}  // namespace popfall
