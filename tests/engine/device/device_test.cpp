// Device facts: memory parsing and its fallback, screen values, hook forwarding.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/device/device.h"

namespace engine {
namespace {

// Feeds memory text, files, screen sizes and hooks to the device code and checks what it reports
// and logs. Parsing answers nullopt for text without a usable total, while reading a file turns
// the same failure into a warning and the caller's fallback value. Each test that needs a Device
// makes its own, so nothing set in one reaches another.
TEST(MemInfo, ParsesTotalInMegabytes) {
  struct Case {
    const char* name;
    const char* text;
    std::optional<int> mb;
  } cases[] = {
      {"typical", "MemTotal:       16318452 kB\nMemFree:         1197644 kB\n", 15935},
      {"not first line", "MemFree: 1 kB\nMemTotal: 1048576 kB\n", 1024},
      {"exact boundary", "MemTotal: 1049599 kB", 1024},  // rounds down, never up past a cut-off
      {"no trailing newline, CRLF", "MemTotal:\t2097152 kB\r\n", 2048},
      {"missing", "MemFree: 100 kB\nSwapTotal: 5 kB\n", std::nullopt},
      {"similar key", "MemTotalX: 100 kB\n", std::nullopt},
      {"no number", "MemTotal: kB\n", std::nullopt},
      {"no unit", "MemTotal: 1048576\n", std::nullopt},
      {"wrong unit", "MemTotal: 1024 MB\n", std::nullopt},
      {"negative", "MemTotal: -5 kB\n", std::nullopt},
      {"empty", "", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Kilobytes are divided by 1024 and the remainder dropped: 16318452 kB is 12 kB short of 15936
    // MB and gives 15935.
    EXPECT_EQ(ParseMemInfoTotalMB(c.text), c.mb);
  }
}

TEST(MemInfo, UnreadableOrMalformedFileWarnsAndFallsBack) {
  auto dir = std::filesystem::temp_directory_path();
  std::string missing = (dir / "popfall-no-such-meminfo").string();
  // The process id keeps test runs going on at the same time from sharing, or removing, one
  // another's file.
  std::string garbled = (dir / ("popfall-meminfo-" + std::to_string(getpid()))).string();
  // The stream is a temporary, closed at the end of this statement, so the text is on file before
  // it is read.
  std::ofstream(garbled) << "nothing useful here\n";
  for (const std::string& path : {missing, garbled}) {
    SCOPED_TRACE(path);
    // A fresh capture for each path, so the warning for one cannot satisfy the check for the
    // other.
    LogCapture log;
    EXPECT_EQ(ReadSystemMemoryMB(path, 777), 777);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, path));
  }
  std::filesystem::remove(garbled);

  Device device;
  device.SetSystemMemoryMB(1024);
  EXPECT_EQ(device.SystemMemoryMB(), 1024);
}

TEST(DeviceScreen, BackendValuesReplaceDefaultsButNonsenseIsIgnored) {
  Device device;
  EXPECT_EQ(device.ScreenWidth(), Device::DEFAULT_SCREEN_WIDTH);
  device.SetScreen(1080, 1920, 480.0f);
  {
    LogCapture log;
    device.SetScreen(0, 1920, 300.0f);  // a minimised window must not zero the screen
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "0x1920"));
  }
  EXPECT_EQ(device.ScreenWidth(), 1080);
  EXPECT_EQ(device.ScreenHeight(), 1920);
  // The refused call brought 300 as well; 480 shows that it was dropped as a whole, not just its
  // zero width.
  EXPECT_EQ(device.Dpi(), 480.0f);
  device.SetScreen(720, 1280, 0.0f);  // no density reported: keep the last one
  EXPECT_EQ(device.ScreenWidth(), 720);
  EXPECT_EQ(device.Dpi(), 480.0f);
}

TEST(DeviceHooks, ForwardWhenSetAndOnlyLogWithout) {
  Device device;
  device.SetNetworkReachable(false);
  EXPECT_FALSE(device.IsNetworkReachable());
  EXPECT_FALSE(device.RefreshReachability()) << "a forced state outlives a refresh";

  {
    LogCapture log;
    EXPECT_FALSE(device.OpenURL("https://example.org/terms"));
    EXPECT_TRUE(log.Contains("https://example.org/terms"));
    device.Haptic(HapticKind::Heavy);  // nothing to call, nothing to crash
  }

  std::vector<std::string> opened;
  std::vector<HapticKind> felt;
  device.openUrlHook = [&](const std::string& url) {
    // Records the address before judging it, so a refused one appears in the list too. The false
    // returned here is what OpenURL must pass on, with a warning.
    opened.push_back(url);
    return url.find("bad") == std::string::npos;
  };
  device.hapticHook = [&](HapticKind kind) { felt.push_back(kind); };
  EXPECT_TRUE(device.OpenURL("https://example.org/privacy"));
  LogCapture log;
  EXPECT_FALSE(device.OpenURL("https://bad.example.org/"));
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "bad.example.org"));
  // An empty address must be turned away before the hook runs: the list compared below has only
  // the two real ones.
  EXPECT_FALSE(device.OpenURL(""));
  device.Haptic(HapticKind::Success);
  EXPECT_EQ(opened, (std::vector<std::string>{"https://example.org/privacy", "https://bad.example.org/"}));
  EXPECT_EQ(felt, std::vector<HapticKind>{HapticKind::Success});
}

}  // namespace
}  // namespace engine
