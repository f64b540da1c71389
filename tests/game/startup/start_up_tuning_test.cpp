// The start-up timings file: good values applied, each bad one named at its
// line and left at its default, and a broken file keeping every default.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/log.h"
#include "game/startup/start_up_tuning.h"

namespace popfall {
namespace {

TEST(StartUpTuningFile, EachBadValueIsOneFaultAtItsLineAndKeepsItsDefault) {
  const std::string text =
      "{\n"
      "  \"QelvoStartUpScreenManager\": {\"startWait\": 1e9,\n"
      "    \"holdSeconds\": \"long\", \"afterMovieWait\": 0.3},\n"
      "  \"QelvoStartUpScreen\": {\"fadeTime\": 0.25},\n"
      "  \"BannerOnLoad\": {\"bannerSeconds\": -1,\n"
      "    \"fadeSeconds\": 0.1},\n"
      "  \"DFPManager\": {\"interstitialEveryRounds\": 2.5},\n"
      "  \"Elsewhere\": {\"tempo\": 3}\n"
      "}\n";
  engine::LogCapture log;
  std::vector<DataError> faults;
  const StartUpTuning tuning = ParseStartUpTuning(text, "startup.json", faults);
  ASSERT_EQ(faults.size(), 4u);
  std::vector<int> lines;
  for (const DataError& fault : faults) lines.push_back(fault.Line());
  // The order in which faults are reported is left open; only the set of lines matters.
  std::sort(lines.begin(), lines.end());
  EXPECT_EQ(lines, (std::vector<int>{2, 3, 5, 7}));
  EXPECT_FLOAT_EQ(tuning.startWait, STARTUP_DEFAULTS.startWait);
  EXPECT_FLOAT_EQ(tuning.holdSeconds, STARTUP_DEFAULTS.holdSeconds);
  EXPECT_FLOAT_EQ(tuning.bannerSeconds, STARTUP_DEFAULTS.bannerSeconds);
  EXPECT_EQ(tuning.interstitialEveryRounds, STARTUP_DEFAULTS.interstitialEveryRounds);
  EXPECT_FLOAT_EQ(tuning.afterMovieWait, 0.3f);
  EXPECT_FLOAT_EQ(tuning.fadeTime, 0.25f);
  EXPECT_FLOAT_EQ(tuning.fadeSeconds, 0.1f);
  // An unknown name is only a logged warning, which is why there are four faults and not five.
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "unknown value 'Elsewhere.tempo'"));
}

TEST(StartUpTuningFile, ABrokenFileIsOneFaultAndEveryDefaultStays) {
  // Cut off, wrong root type, wrong section type.
  const char* texts[] = {"{\"BannerOnLoad\": {\"bannerSeconds\": 2,", "[1, 2]", "{\"BannerOnLoad\": 3}"};
  for (const char* text : texts) {
    std::vector<DataError> faults;
    const StartUpTuning tuning = ParseStartUpTuning(text, "startup.json", faults);
    EXPECT_EQ(faults.size(), 1u) << text;
    EXPECT_FLOAT_EQ(tuning.bannerSeconds, STARTUP_DEFAULTS.bannerSeconds) << text;
  }
}

}  // namespace
}  // namespace popfall
