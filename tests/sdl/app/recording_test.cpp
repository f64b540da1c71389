// Recording headers: what --record writes reads back the same, the command line
// wins over the header flag by flag, and broken headers are refused with their line.
#include "app/recording.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <variant>

#include "app/cli.h"

namespace popfall {
namespace {

namespace fs = std::filesystem;

// Builds a recording in the order the parser insists on: magic line with format 1, header entries,
// then events, since an entry after the first event is refused. The spaces behind the frame count
// make each test that uses this also check that the number reads correctly with padding after it.
std::string Script(const std::vector<std::string>& header, uint64_t frames, const std::string& events) {
  std::string text = std::string(engine::RECORDING_MAGIC) + " 1\n";
  for (const std::string& line : header) text += line + "\n";
  text += "frames " + std::to_string(frames) + "                 \n";
  return text + events;
}

// Takes text through both stages, splitting the script and then interpreting its header lines. The
// checks are EXPECT rather than ASSERT because a fatal assertion needs a function returning void.
RecordingHeader ReadBack(const std::string& text) {
  const engine::ParsedScript parsed = engine::ParseInputScript(text);
  // The message is evaluated only when the expectation fails, which is exactly when there is an
  // error to dereference.
  EXPECT_FALSE(parsed.error) << parsed.error->what;
  EXPECT_TRUE(parsed.hasHeader);
  auto header = ReadRecordingHeader(parsed.header);
  // Records the line and reason first, because std::get on the next line throws if the variant
  // holds an error.
  if (auto* error = std::get_if<engine::ScriptError>(&header)) ADD_FAILURE() << error->line << ": " << error->what;
  return std::get<RecordingHeader>(header);
}

// Round trip: options are turned into header lines, wrapped into a script, parsed again and
// compared as a whole with a header built by hand. A field that is written but not read, or the
// reverse, breaks the equality.
TEST(RecordingHeader, WhatIsWrittenReadsBackTheSame) {
  struct Case {
    const char* name;
    AppOptions options;
    RecordingHeader expected;
  };
  AppOptions plain;
  plain.width = 540;
  plain.height = 960;
  // Copied from plain, so the size is shared and only the fields set below differ. The same holds
  // for level and replay.
  AppOptions full = plain;
  full.kit = "Kits/Easy_Arch";
  full.language = "ar";
  full.character = "Sparky";
  full.skipTutorial = true;
  full.fresh = true;
  AppOptions level = plain;
  level.challenge = "C02L04";
  // Belongs to the full case. The level options were copied from plain, not from full, so they do
  // not pick this up.
  full.play = true;
  AppOptions replay = plain;
  replay.replay = true;  // a replay of a replay ran on an empty save, whatever its flags said

  // A clock with a fraction that only the shortest round-trip text keeps.
  const double clock = 63912345678.123457;
  // The baseline from which the other expected headers are copied. 77, the clock and "d" match the
  // arguments given to RecordingHeaderLines below, while 4321 comes from the frames line that
  // Script adds.
  RecordingHeader plainHeader{77, std::pair{540, 960}, {}, {}, {}, {}, clock, false, 4321, {POPFALL_VERSION, "d", false}};
  RecordingHeader fullHeader = plainHeader;
  fullHeader.kit = "Kits/Easy_Arch";
  fullHeader.lang = "ar";
  fullHeader.character = "Sparky";
  fullHeader.skipTutorial = true;
  fullHeader.origin.fresh = true;
  RecordingHeader levelHeader = plainHeader;
  levelHeader.challenge = "C02L04";
  fullHeader.play = true;
  RecordingHeader replayHeader = plainHeader;
  // The one difference from the plain header: options that ask for a replay are written as a fresh
  // session although the fresh flag was not set.
  replayHeader.origin.fresh = true;
  const Case cases[] = {{"plain", plain, plainHeader},
                        {"full", full, fullHeader},
                        {"challenge", level, levelHeader},
                        {"replay", replay, replayHeader}};
  for (const Case& c : cases) {
    const std::string text = Script(RecordingHeaderLines(c.options, 77, clock, "d"), 4321, "10 down 1 2\n11 up 1 2\n");
    EXPECT_EQ(ReadBack(text), c.expected) << c.name;
    // Guards the border between header and events: both event lines must survive, neither taken
    // for a header entry nor dropped.
    EXPECT_EQ(engine::ParseInputScript(text).events.size(), 2u) << c.name;
  }
}

// The recorder's own file: header first, then the events, and the end frame filled in last.
TEST(RecordingHeader, RecorderFillsInTheEndFrame) {
  const fs::path file = fs::temp_directory_path() / ("popfall_recorder_" + std::to_string(::getpid()) + ".txt");
  engine::ScriptRecorder recorder;
  // Fatal, because nothing after it makes sense without an open file. The entries are passed
  // without the magic line or a frames line, yet ReadBack requires a header and the test a frame
  // count, so the recorder has to supply both.
  ASSERT_TRUE(recorder.Open(file, {"seed 5", "size 100x200"}));
  recorder.Write({3, engine::InputEvent::Down({1, 2})});
  recorder.Write({4, engine::InputEvent::Focus(false)});
  // The end frame is known only now, after the events are written. The value is above 4294967295,
  // so it also fails if the count passes through 32 bits anywhere, and its twelve digits have to
  // fit without running into the lines that follow.
  recorder.Finish(123456789012ull);
  // Has to come after Finish, since the text is expected to hold the final frame count.
  std::ifstream in(file);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // Removed before the expectations, so a failing one leaves no file behind. The text is already
  // in memory.
  fs::remove(file);
  const RecordingHeader header = ReadBack(text);
  EXPECT_EQ(header.seed, 5u);
  EXPECT_EQ(header.frames, 123456789012ull);
  const std::vector<engine::ScriptEvent> events = {{3, engine::InputEvent::Down({1, 2})}, {4, engine::InputEvent::Focus(false)}};
  // Compares the events in full rather than counting them, which shows that filling in the frame
  // count did not overwrite any of the event lines.
  EXPECT_EQ(engine::ParseInputScript(text).events, events);
}

TEST(RecordingHeader, BrokenHeadersNameTheirLine) {
  struct Case {
    const char* text;
    int line;
    const char* mentions;
  };
  const Case cases[] = {
      {"# popfall-input 2\nseed 1\n", 1, "format 2"},
      {"# popfall-input one\n", 1, "expected '# popfall-input 1'"},
      {"# popfall-input 1\nseed 1\ncolour red\n", 3, "unknown header entry 'colour'"},
      {"# popfall-input 1\nseed 1\nseed 2\n", 3, "given twice"},
      {"# popfall-input 1\nseed -4\n", 2, "whole number"},
      {"# popfall-input 1\nframes 12x\n", 2, "whole number"},
      {"# popfall-input 1\nsize 10x10\n", 2, "WIDTHxHEIGHT"},
      {"# popfall-input 1\nskip-tutorial yes\n", 2, "takes no value"},
      {"# popfall-input 1\nkit\n", 2, "needs a value"},
      {"# popfall-input 1\nclock soon\n", 2, "expects seconds"},
      {"# popfall-input 1\nclock nan\n", 2, "expects seconds"},
      {"# popfall-input 1\nchallenge C1L1\n", 2, "level id like C01L03"},
      {"# popfall-input 1\nkit Kits/A\nchallenge C01L01\n", 3, "cannot both be given"},
      {"# popfall-input 1\n1 down 1 2\nseed 4\n", 3, "after the first event"},
  };
  for (const Case& c : cases) {
    const engine::ParsedScript parsed = engine::ParseInputScript(c.text);
    // A fault may surface in either stage. The parser's error is taken if there is one, and only
    // otherwise is the header interpreted, so the table need not say which stage refuses a case.
    std::optional<engine::ScriptError> error = parsed.error;
    if (!error) {
      auto header = ReadRecordingHeader(parsed.header);
      if (auto* e = std::get_if<engine::ScriptError>(&header)) error = *e;
    }
    // Fatal because the checks below dereference the error. It ends the whole loop, so later rows
    // are not tried once one broken header is accepted.
    ASSERT_TRUE(error) << c.text;
    EXPECT_EQ(error->line, c.line) << c.text;
    EXPECT_NE(error->what.find(c.mentions), std::string::npos) << error->what;
  }
  // A script without the magic line is a plain list of events, as scripts were before headers.
  const engine::ParsedScript old = engine::ParseInputScript("# taps\n5 down 1 2\n6 up 1 2\n");
  EXPECT_FALSE(old.error);
  EXPECT_FALSE(old.hasHeader);
  EXPECT_EQ(old.events.size(), 2u);
}

// The command line through the real parser: each flag given there beats the header's value.
class HeaderPrecedence : public testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("popfall_precedence_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    // Holds a value for nearly every flag, so a row of the table can override some and show that
    // the rest still come from the file. The stream closes at the end of the statement, before any
    // test parses the file.
    std::ofstream(dir / "rec.txt") << Script({"seed 7", "size 540x960", "kit Kits/Easy_Arch", "lang ar", "character Sparky",
                                              "skip-tutorial", "fresh", "version 0.0.1", "data x"},
                                             1234, "10 down 1 2\n20 up 1 2\n");
    std::ofstream(dir / "level.txt") << Script({"seed 7", "size 540x960", "challenge C01L03"}, 1234, "10 down 1 2\n");
    // A frame count of 0 stands for a recording without a known end. Its last event is at frame
    // 20, which is where the replay is expected to stop. It also names no size, so the default
    // width shows through.
    std::ofstream(dir / "unfinished.txt") << Script({"seed 7"}, 0, "10 down 1 2\n20 up 1 2\n");
  }
  void TearDown() override { fs::remove_all(dir); }

  // Takes the arguments by value because it adds the program name and a data directory inside the
  // fixture's own, and then hands out pointers into the strings. The caller's list stays as it was
  // for failure messages.
  std::variant<AppOptions, CliExit> Parse(std::vector<std::string> args) {
    args.insert(args.begin(), {"popfall", "--data-dir", (dir / "data").string()});
    std::vector<char*> argv;
    // The pointers refer to the strings inside args, so this must follow the insert, which moves
    // them, and the loop must go by reference: a copy would be gone after each round.
    for (std::string& a : args) argv.push_back(a.data());
    return ParseCommandLine(static_cast<int>(argv.size()), argv.data());
  }
  fs::path dir;
};

TEST_F(HeaderPrecedence, CommandLineWinsFlagByFlag) {
  // An empty kit, lang or challenge means that the option is expected to be unset, because the
  // checks below turn an absent value into an empty string. The default for challenge lets most
  // rows leave it out.
  struct Case {
    std::vector<std::string> args;
    uint64_t seed;
    int width;
    uint64_t frames;
    const char* kit;
    const char* lang;
    bool headless;
    const char* noteMentions;
    const char* challenge = "";
  };
  const std::string rec = (dir / "rec.txt").string();
  const std::string level = (dir / "level.txt").string();
  const std::string unfinished = (dir / "unfinished.txt").string();
  // Replay runs without a window unless --watch is given, whereas the --input row asks for
  // --headless itself. In the second row the command line sets seed 9 and 50 frames, while the
  // width of 540 and the kit still come from the header.
  const Case cases[] = {
      {{"--replay", rec}, 7, 540, 1234, "Kits/Easy_Arch", "ar", true,
       "seed, size, kit, lang, character, skip-tutorial and frames from its header"},
      {{"--replay", rec, "--seed", "9", "--frames", "50"}, 9, 540, 50, "Kits/Easy_Arch", "ar", true,
       "seed and frames from the command line"},
      {{"--input", rec, "--headless", "--size", "270x480", "--kit", "Kits/Other", "--lang", "ja"}, 7, 270, 1234,
       "Kits/Other", "ja", true, "size, kit and lang from the command line"},
      {{"--replay", rec, "--watch"}, 7, 540, 1234, "Kits/Easy_Arch", "ar", false, "from its header"},
      {{"--replay", unfinished}, 7, 1080, 20, "", "", true, "replays to its last event (frame 20)"},
      // The kit and the challenge level are one choice: either on the command line replaces either in the header.
      {{"--replay", level}, 7, 540, 1234, "", "", true, "seed, size, challenge and frames from its header", "C01L03"},
      {{"--replay", level, "--kit", "Kits/Other"}, 7, 540, 1234, "Kits/Other", "", true,
       "challenge from the command line"},
      {{"--replay", rec, "--challenge", "C02L01"}, 7, 540, 1234, "", "ar", true, "kit from the command line", "C02L01"},
  };
  for (const Case& c : cases) {
    auto parsed = Parse(c.args);
    // Reports the refusal and moves on to the next row, where a fatal assertion would hide the
    // remaining ones. Without the continue, std::get below would throw.
    if (auto* exit = std::get_if<CliExit>(&parsed)) {
      ADD_FAILURE() << c.args[1] << ": " << exit->message;
      continue;
    }
    const auto& o = std::get<AppOptions>(parsed);
    const std::string label = testing::PrintToString(c.args);
    EXPECT_EQ(o.seed, c.seed) << label;
    // A seed taken from the header has to count as given just like one from the command line.
    EXPECT_TRUE(o.seedGiven) << label;
    EXPECT_EQ(o.width, c.width) << label;
    EXPECT_EQ(o.frames, c.frames) << label;
    EXPECT_EQ(o.kit.value_or(""), c.kit) << label;
    EXPECT_EQ(o.language.value_or(""), c.lang) << label;
    EXPECT_EQ(o.challenge.value_or(""), c.challenge) << label;
    EXPECT_EQ(o.headless, c.headless) << label;
    EXPECT_NE(o.inputNote.find(c.noteMentions), std::string::npos) << o.inputNote;
  }
}

// Each combination has to come back as an exit with code 2 and a message naming the way out.
// ParseCommandLine returns the exit instead of ending the process, which is what lets it be tested
// here.
TEST_F(HeaderPrecedence, ReplayRefusesWhatWouldChangeTheSession) {
  const std::string rec = (dir / "rec.txt").string();
  // The last row spells the replayed file with an extra "." in its path. The two strings differ
  // but mean the same file, so comparing the text alone would let the recording overwrite its own
  // source.
  const std::vector<std::pair<std::vector<std::string>, const char*>> cases = {
      {{"--replay", rec, "--autoplay"}, "drop --autoplay"},
      {{"--replay", rec, "--input", rec}, "give one"},
      {{"--watch"}, "give --replay FILE"},
      {{"--replay", rec, "--record", (dir / "." / "rec.txt").string()}, "record to another file"},
  };
  for (const auto& [args, mentions] : cases) {
    auto parsed = Parse(args);
    auto* exit = std::get_if<CliExit>(&parsed);
    // Fatal, since exit is null when the options were accepted and is dereferenced next.
    ASSERT_TRUE(exit) << testing::PrintToString(args);
    EXPECT_EQ(exit->code, 2);
    EXPECT_NE(exit->message.find(mentions), std::string::npos) << exit->message;
  }
}

TEST(RecordingOrigin, WarnsWhenTheReplayMayPart) {
  // The origin holds the program version, the data fingerprint and whether the save was fresh.
  // Each case below changes one of them and expects one warning for it.
  const RecordingOrigin same{POPFALL_VERSION, "abc", true};
  EXPECT_TRUE(OriginWarnings(same, "abc", true).empty());
  EXPECT_EQ(OriginWarnings({"0.0.1", "abc", true}, "abc", true).size(), 1u);
  EXPECT_EQ(OriginWarnings({POPFALL_VERSION, "abd", true}, "abc", true).size(), 1u);
  // A save that was not fresh matters to a replay, which starts empty, and not to --input on the player's save.
  EXPECT_EQ(OriginWarnings({POPFALL_VERSION, "abc", false}, "abc", true).size(), 1u);
  EXPECT_TRUE(OriginWarnings({POPFALL_VERSION, "abc", false}, "abc", false).empty());
}

// Works on a small directory of its own and changes one thing at a time, so each step shows what
// the fingerprint depends on.
TEST(DataFingerprint, ChangesWithAnyFileNameOrByte) {
  const fs::path root = fs::temp_directory_path() / ("popfall_fingerprint_" + std::to_string(::getpid()));
  fs::create_directories(root / "Tuning");
  std::ofstream(root / "Tuning" / "round.json") << "{\"startTime\": 3}";
  const std::string first = DataFingerprint(root);
  // The same data must give the same value twice, otherwise an unchanged recording would draw a
  // warning.
  EXPECT_EQ(DataFingerprint(root), first);
  // Swaps one digit and keeps the name and length, so a fingerprint made from names and sizes
  // alone would miss it.
  std::ofstream(root / "Tuning" / "round.json") << "{\"startTime\": 4}";
  const std::string edited = DataFingerprint(root);
  EXPECT_NE(edited, first);
  // Renaming leaves the bytes untouched, so only the file name can account for the new value.
  fs::rename(root / "Tuning" / "round.json", root / "Tuning" / "round2.json");
  EXPECT_NE(DataFingerprint(root), edited);
  fs::remove_all(root);
}

}  // namespace
}  // namespace popfall
