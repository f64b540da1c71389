// Tuning files over the code defaults, and their faults with file and line.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "engine/core/log.h"
#include "game/core/data_error.h"
#include "game/core/tuning.h"

namespace popfall {
namespace {

TEST(RoundTuningFile, OverridesOnlyWhatItNames) {
  // Only one value is named here, so its neighbour in the same section must come out as a freshly
  // built RoundTuning has it.
  RoundTuning tuning = ParseRoundTuning(R"({"GameEvent": {"gameoverPostWait": 2.5}})", "round.json");
  EXPECT_FLOAT_EQ(tuning.gameoverPostWait, 2.5f);
  EXPECT_FLOAT_EQ(tuning.gameoverPreWait, RoundTuning{}.gameoverPreWait);
}

TEST(RoundTuningFile, FaultsNameFileLineAndExpectation) {
  struct Case {
    const char* text;
    int line;
    // Matched as a part of the message, so a row can give just the words that matter.
    const char* expected;
  };
  const Case cases[] = {
      {"{\n  \"GameEvent\": {\n    \"gameoverPreWait\": 0.5,\n  }\n}", 4, "a JSON document"},
      {"{\n  \"GameEvent\": {\n    \"gameoverPreWait\": \"soon\"\n  }\n}", 3, "a number from 0 to 30"},
      {"{\n  \"GameEvent\": {\n  \"gameoverPreWait\": -1\n  }\n}", 3, "a number from 0 to 30"},
      {"{\n  \"GameEvent\": {\n  \"gameoverPreWait\": 1e39\n  }\n}", 3, "a number from 0 to 30"},
      // Values that used to be taken: the round never started, or its loading never ended.
      {"{\"GameController\": {\n \"beginGameAnimDuration\": 1e20}}", 2, "a number from 0 to 30"},
      {"{\"GameController\": {\n \"ballExplostionsLoaded\": 1070000000}}", 2, "a whole number from 0 to 200"},
      {"{\"GameController\": {\n \"ballExplostionsLoaded\": 12.5}}", 2, "a whole number from 0 to 200"},
      {"{\"GameController\": {\n \"ballExplostionsLoaded\": 18446744073709551615}}", 2, "a whole number"},
      {"{\n  \"GameEvent\": 3\n}", 2, "an object of values for section 'GameEvent'"},
      {"[1, 2]", 1, "an object of sections"},
      {"", 1, "a JSON document"},
      {"{\n  \"GameEvent\": {\n  \"gameoverPreWait\": 1e400\n  }\n}", 3, "number overflow parsing '1e400'"},
  };
  for (const Case& c : cases) {
    try {
      // The path given here is only a label for the fault, since the text is passed in directly.
      ParseRoundTuning(c.text, "Tuning/round.json");
      ADD_FAILURE() << "accepted: " << c.text;
    } catch (const DataError& e) {
      EXPECT_EQ(e.Resource(), "Tuning/round.json");
      EXPECT_EQ(e.Line(), c.line) << c.text;
      EXPECT_NE(e.Message().find(c.expected), std::string::npos) << e.what();
    }
  }
}

// The edges of a range are in it; the struct's own defaults are the table's.
TEST(RoundTuningFile, RangeEdgesAreTakenAsTheyAre) {
  RoundTuning tuning = ParseRoundTuning(
      R"({"GameController": {"beginGameAnimDuration": 30, "ballExplostionsLoaded": 0}, "GameEvent": {"gameoverBubbleInterval": 0.25}})",
      "round.json");
  // 30 is the upper end of its range and 0 the lower end of the next, so both comparisons in the
  // range check must be inclusive.
  EXPECT_FLOAT_EQ(tuning.beginGameAnimDuration, 30);
  EXPECT_EQ(tuning.ballExplostionsLoaded, 0);
  EXPECT_FLOAT_EQ(tuning.gameoverBubbleInterval, 0.25f);
  EXPECT_FLOAT_EQ(ROUND_DEFAULTS.beginGameAnimDuration, 1.5f);
}

TEST(RoundTuningFile, UnknownValuesAreIgnoredWithAWarning) {
  // The capture has to exist before the parse, or the warning would be logged with nothing there
  // to hold it.
  engine::LogCapture log;
  RoundTuning tuning = ParseRoundTuning("{\n \"GameEvent\": {\"gameoverPreWat\": 9}\n}", "round.json");
  EXPECT_FLOAT_EQ(tuning.gameoverPreWait, RoundTuning{}.gameoverPreWait);
  // The warning gives the line of the key and its section and name joined by a dot.
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "round.json:2: unknown value 'GameEvent.gameoverPreWat'"));
}

TEST(RoundTuningFile, ShippedFileMatchesTheDefaults) {
  GameTuning defaults;
  // The loader asks for files by relative path; this reader looks them up under the source
  // resources directory and answers nullopt for one it cannot open.
  GameTuning loaded = LoadGameTuning([](std::string_view path) -> std::optional<TuningFile> {
    std::ifstream in(std::string(POPFALL_SOURCE_RESOURCES) + "/" + std::string(path));
    if (!in) return std::nullopt;
    // The empty braces make the end-of-stream iterator, so the whole file is read with its line
    // breaks.
    return TuningFile{std::string(path), std::string(std::istreambuf_iterator<char>(in), {})};
  });
  // Changing one of these three defaults in code means changing the shipped file with it.
  EXPECT_FLOAT_EQ(loaded.round.beginGameAnimDuration, defaults.round.beginGameAnimDuration);
  EXPECT_FLOAT_EQ(loaded.round.gameoverBubbleInterval, defaults.round.gameoverBubbleInterval);
  EXPECT_FLOAT_EQ(loaded.round.startTime, defaults.round.startTime);
}

}  // namespace
}  // namespace popfall
