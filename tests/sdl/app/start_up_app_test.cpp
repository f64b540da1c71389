// The real program from launch to the menus: the start-up scenes, loading and
// the splash, in frames of game time (headless runs fixed 1/60 s frames).
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace {

namespace fs = std::filesystem;

constexpr int FPS = 60;

class StartUpApp : public testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("popfall_startup_" + std::to_string(::getpid()) + "_" +
                                       testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }

  int Run(const std::string& args, const std::string& trace) {
    const std::string cmd = std::string(POPFALL_APP_BINARY) + " --headless --skip-tutorial --log-level error --data-dir " +
                            (dir / "data").string() + " --trace " + (dir / trace).string() + " " + args + " > /dev/null";
    const int status = std::system(cmd.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  // The first frame the trace shows an event `ev` whose `key` is `value`.
  std::optional<int> FirstFrame(const std::string& trace, const std::string& ev, const std::string& key,
                                const std::string& value) {
    std::ifstream in(dir / trace);
    for (std::string line; std::getline(in, line);) {
      const nlohmann::json e = nlohmann::json::parse(line);
      if (e["ev"] == ev && e.value(key, "") == value) return e["frame"].get<int>();
    }
    return std::nullopt;
  }
  std::optional<int> PanelShown(const std::string& trace, const std::string& panel) {
    std::ifstream in(dir / trace);
    for (std::string line; std::getline(in, line);) {
      const nlohmann::json e = nlohmann::json::parse(line);
      if (e["ev"] == "panel" && e["id"] == panel && e["action"] == "show") return e["frame"].get<int>();
    }
    return std::nullopt;
  }
  // A tap at the screen's centre every third frame from frame 2 to `last`.
  std::string TapsEveryThirdFrame(int last) {
    std::ofstream out(dir / "taps.txt");
    for (int frame = 2; frame < last; frame += 3) out << frame << " down 540 960\n" << frame + 1 << " up 540 960\n";
    return (dir / "taps.txt").string();
  }

  fs::path dir;
};

// Launch to the menus (their navigation bar shown) on a save whose agreement
// is accepted: within 4 s when nothing is tapped but the splash (which waits
// for its tap), within 1 s when every screen is tapped through.
TEST_F(StartUpApp, LaunchReachesTheMenusWithinItsTime) {
  // The first launch: the bot accepts the agreement in this test directory.
  ASSERT_EQ(Run("--autoplay --frames 400", "first.jsonl"), 0);
  ASSERT_TRUE(FirstFrame("first.jsonl", "legal", "action", "accepted")) << "the bot did not accept";

  ASSERT_EQ(Run("--frames 600", "untapped.jsonl"), 0);
  const std::optional<int> interlude = FirstFrame("untapped.jsonl", "scene", "name", "Interlude");
  const std::optional<int> splash = PanelShown("untapped.jsonl", "SplashCharacters");
  ASSERT_TRUE(interlude && splash);
  EXPECT_FALSE(FirstFrame("untapped.jsonl", "scene", "name", "Agreement")) << "an accepted agreement asks no more";
  EXPECT_GE(*interlude, FPS * 3 / 2) << "the logos were not shown";

  ASSERT_EQ(Run("--frames 240 --input " + TapsEveryThirdFrame(240), "tapped.jsonl"), 0);
  const std::optional<int> tappedSplash = PanelShown("tapped.jsonl", "SplashCharacters");
  const std::optional<int> tappedMenus = PanelShown("tapped.jsonl", "Navigation");
  ASSERT_TRUE(tappedSplash && tappedMenus);
  EXPECT_LE(*tappedMenus, FPS) << "tapped through, the menus came after " << *tappedMenus << " frames";

  // Untouched, the splash is the first screen that waits for the player; from
  // its tap the menus take what they take in the tapped run.
  const int untapped = *splash + (*tappedMenus - *tappedSplash);
  EXPECT_LE(untapped, 4 * FPS) << "the splash after " << *splash << " frames, the menus " << *tappedMenus - *tappedSplash
                               << " frames after its tap";
  std::printf("launch to the menus: %d frames untapped (splash up at %d), %d tapped through\n", untapped, *splash,
              *tappedMenus);
}

}  // namespace
