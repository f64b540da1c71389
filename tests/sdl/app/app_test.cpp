// The popfall program end to end: headless screenshots, bad input exits, record and replay.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/core/read_file.h"
#include "tests/sdl/backend/png_probe.h"

namespace {

namespace fs = std::filesystem;

struct Result {
  int code = -1;
  std::string err;
};

class AppTest : public testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("popfall_app_" + std::to_string(::getpid()) + "_" +
                                       testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }

  // A flag for test saves only, given without --data-dir: exit 2 and one line saying so.
  void ExpectRefusedWithoutDataDir(const std::string& args, const std::string& message) {
    const std::string cmd = std::string(POPFALL_APP_BINARY) + " --headless --frames 1 " + args + " 2> " + Path("err.txt");
    const int status = std::system(cmd.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 2);
    std::ifstream in(Path("err.txt"));
    std::string line;
    std::getline(in, line);
    EXPECT_NE(line.find(message), std::string::npos) << line;
  }

  Result Run(const std::string& args) {
    std::string errFile = (dir / "stderr.txt").string();
    std::string cmd = std::string(POPFALL_APP_BINARY) + " --data-dir " + (dir / "data").string() +
                      " --log-level error " + args + " > /dev/null 2> " + errFile;
    int status = std::system(cmd.c_str());
    Result r;
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    r.err = engine::ReadWholeFile(errFile).value_or("");
    return r;
  }
  std::string Write(const std::string& name, const std::string& text) {
    std::ofstream(dir / name) << text;
    return (dir / name).string();
  }
  std::string Path(const std::string& name) { return (dir / name).string(); }
  // A file the program wrote, as JSON (a missing file fails the parse).
  static nlohmann::json ReadJson(const std::string& file) {
    return nlohmann::json::parse(engine::ReadWholeFile(file).value_or(""));
  }
  // The shipped data with a difficulty table whose rows drop every second.
  std::string FastRoundResources() {
    const fs::path copy = dir / "fast_resources";
    fs::copy(POPFALL_SOURCE_RESOURCES, copy, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    fs::copy_file(fs::path(POPFALL_TEST_FIXTURES) / "fast_rounds" / "DifficultySets.csv",
                  copy / "CSVs" / "DifficultySets.csv", fs::copy_options::overwrite_existing);
    return copy.string();
  }
  static int CountEvents(const std::string& traceFile, const std::string& name) {
    std::ifstream in(traceFile);
    int count = 0;
    for (std::string line; std::getline(in, line);) count += nlohmann::json::parse(line)["ev"] == name;
    return count;
  }

  fs::path dir;
};

TEST_F(AppTest, HeadlessScreenshotsAreOfTheRequestedSize) {
  Result r = Run("--headless --frames 30 --screenshot " + Path("last.png") + " --screenshot " + Path("early.png@5") +
                 " --size 270x480");
  ASSERT_EQ(r.code, 0) << r.err;
  for (const char* name : {"last.png", "early.png"}) {
    auto size = engine::testing_png::PngSize(Path(name));
    ASSERT_TRUE(size) << name;
    EXPECT_EQ(size->first, 270u);
    EXPECT_EQ(size->second, 480u);
  }
}

TEST_F(AppTest, BadInputExitsWithTwoAndOneLineNamingIt) {
  std::string script = Write("bad.txt", "# ok\n10 down 1 2\n12 hover 3 4\n");
  std::string file = Write("plain_file", "x");
  struct Case {
    std::string args;
    std::string mentions;
  };
  const Case cases[] = {
      {"--bogus", "--bogus"},
      {"--headless --input " + Path("missing.txt"), "missing.txt"},
      {"--headless --input " + script, script + ":3:"},
      {"--headless --config " + Path("nope.json"), "nope.json"},
      {"--headless --data-dir " + file + "/sub", "plain_file/sub"},  // later --data-dir wins; parent is a file
      {"--headless --size 12by34", "--size"},
      {"--headless --frames 10 --screenshot " + Path("a.png@20"), "after the last frame"},
      {"--headless --screenshot " + Path("a.png@99999999999999999999999"), "--screenshot"},
      {"--headless --log-level loud", "--log-level"},
      {"--headless --renderer vulkan", "--renderer"},
      {"--headless --resources " + Path("no_dir"), "no_dir"},
      {"--headless --character Bob", "'Bob' names no character"},
      {"--headless --play --character nyxa", "Nyxa is not unlocked in this save"},
      // Through the start-up scenes the save's characters are known when the game scene is built.
      {"--headless --autoplay --frames 600 --character nyxa", "Nyxa is not unlocked in this save"},
      {"--headless --clock-offset soon", "--clock-offset"},
      {"--headless --input /dev/null", "'/dev/null': not a regular file"},
      {"--headless --input " + dir.string(), "it is a directory"},
      {"--headless --frames 5 --screenshot " + Path("s.png@-1"), "--screenshot"},
      {"--headless --kit ../CSVs/Characters", "--kit expects a kit name"},
      {"--headless --frames -1", "--frames"},
      {"--headless --frames 18446744073709551616", "--frames"},
      {"--headless --frames 0x10", "--frames"},
      {"--headless --seed -1", "--seed"},
      {"--headless --seed 0x10", "--seed"},
      {"--headless --frames 5 --trace /dev/full", "--trace"},
      {"--headless --frames 5 --record /dev/full", "--record"},
      {"--headless --size " + std::string(100000, '9') + "x9", "--size"},  // quoted in part, on one line
      {"--headless --grant Bomb=3", "'Bomb' is no inventory item"},
      {"--headless --grant BlackHole=0", "the amount in 'BlackHole=0'"},
      {"--headless --grant BlackHole=-2", "the amount in 'BlackHole=-2'"},
      {"--headless --grant BlackHole", "--grant expects ITEM=N, got 'BlackHole'"},
      {"--headless --grant BlackHole=2,,Rainbow=1", "--grant expects ITEM=N, got ''"},
      {"--headless --grant Rainbow=1 --record " + Path("rec.txt"), "cannot be recorded"},
  };
  for (const Case& c : cases) {
    Result r = Run(c.args);
    EXPECT_EQ(r.code, 2) << c.args << "\n" << r.err;
    EXPECT_NE(r.err.find(c.mentions), std::string::npos) << c.args << "\n" << r.err;
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << c.args << "\n" << r.err;
    EXPECT_LT(r.err.size(), 400u) << c.args;
  }
  EXPECT_FALSE(fs::exists(Path("s.png@-1"))) << "a bad frame number is no file name";
  // Outputs checked before a later argument fails are not left behind empty.
  EXPECT_EQ(Run("--headless --screenshot " + Path("early.png") + " --trace " + Path("t.jsonl") + " --dump-state " +
                Path("no_dir/state.json"))
                .code,
            2);
  EXPECT_FALSE(fs::exists(Path("early.png")));
  EXPECT_FALSE(fs::exists(Path("t.jsonl")));
  // Leading zeros are decimal: 010 is frame 10, which a screenshot at frame 10 needs.
  Result decimal = Run("--headless --frames 010 --seed 010 --screenshot " + Path("ten.png@10"));
  EXPECT_EQ(decimal.code, 0) << decimal.err;
}

// A settings file with members, as a player or a script hands it over: the
// merge used to loop over a document that was already gone.
TEST_F(AppTest, ConfigFileWithMembersRunsAndItsFaultsArePlaced) {
  std::string good = Write("good.json", "{\n  \"timeServer\": {\"host\": \"\", \"port\": 123},\n  \"other\": 1\n}\n");
  Result ok = Run("--headless --frames 5 --config " + good);
  EXPECT_EQ(ok.code, 0) << ok.err;
  std::string huge = Write("huge.json", "{\n  \"timeServer\": {\"port\": 1e400}\n}\n");
  Result bad = Run("--headless --frames 5 --config " + huge);
  EXPECT_EQ(bad.code, 2) << bad.err;
  EXPECT_NE(bad.err.find(huge + ":2: "), std::string::npos) << bad.err;
  EXPECT_EQ(std::count(bad.err.begin(), bad.err.end(), '\n'), 1) << bad.err;
}

// A save that cannot be opened or written: the game plays on, says where on
// the screen, reports each flush as failed and exits with 3, not 0.
TEST_F(AppTest, ProgressThatCannotBeSavedExitsWithThree) {
  fs::create_directories(dir / "data" / "save.db");  // a folder where the save should be
  Result r = Run("--headless --frames 30 --skip-tutorial --trace " + Path("t.jsonl") + " --screenshot " + Path("n.png"));
  EXPECT_EQ(r.code, 3) << r.err;
  EXPECT_NE(r.err.find("progress was not saved: "), std::string::npos) << r.err;
  EXPECT_NE(r.err.find((dir / "data" / "save.db").string()), std::string::npos) << r.err;
  // The log said it when it happened; the exit says it once more, on one line of its own.
  const std::string exitLine = r.err.substr(r.err.rfind('\n', r.err.size() - 2) + 1);
  EXPECT_EQ(exitLine.rfind("popfall: progress was not saved: ", 0), 0u) << r.err;
  std::ifstream trace(Path("t.jsonl"));
  for (std::string line; std::getline(trace, line);) {
    const nlohmann::json event = nlohmann::json::parse(line);
    if (event["ev"] == "flush") {
      EXPECT_EQ(event["ok"], false) << line;
    }
  }
}

std::vector<nlohmann::json> PointerEvents(const std::string& traceFile) {
  std::vector<nlohmann::json> out;
  std::ifstream in(traceFile);
  std::string line;
  while (std::getline(in, line)) {
    auto j = nlohmann::json::parse(line);
    if (j["ev"] == "pointer" || j["ev"] == "back") out.push_back(j);
  }
  return out;
}

TEST_F(AppTest, ReplayingARecordingRepeatsThePointerPhases) {
  std::string script = Write("taps.txt",
                             "5 down 540 1500\n6 move 560 1520\n8 move 600 1400\n10 up 600 1400\n"
                             "12 back\n14 down 100 100\n14 up 100 100\n");
  ASSERT_EQ(Run("--headless --frames 20 --input " + script + " --record " + Path("rec.txt") + " --trace " +
                Path("t1.jsonl")).code,
            0);
  ASSERT_EQ(Run("--headless --frames 20 --input " + Path("rec.txt") + " --trace " + Path("t2.jsonl") +
                " --dump-state " + Path("state.json")).code,
            0);
  auto first = PointerEvents(Path("t1.jsonl"));
  auto second = PointerEvents(Path("t2.jsonl"));
  std::vector<std::string> phases;
  for (const auto& e : first) phases.push_back(e["ev"] == "back" ? "back" : e["phase"].get<std::string>());
  EXPECT_EQ(phases, (std::vector<std::string>{"began", "moved", "moved", "ended", "back", "began", "ended"}));
  EXPECT_EQ(first, second);  // same frames, same positions
  nlohmann::json state = ReadJson(Path("state.json"));
  EXPECT_EQ(state["frame"], 20);
  EXPECT_EQ(state["seed"], 1);
}

// A player's launch: no flags but the bot's, the tutorial never marked done.
// The next launch must show what the rounds earned.
TEST_F(AppTest, PlainLaunchKeepsItsResultsForTheNextLaunch) {
  struct Case {
    const char* name;
    bool fastRounds;  // rows drop every second, so the bot loses within a minute
    int frames;
    bool roundEnded;  // a finished round goes to the leaderboard; one cut short does not
    // The menus' chapter unlocks and equips a second character, who plays the next round.
    std::size_t charactersPlayed;
  };
  const Case cases[] = {
      {"rounds lost to the kill line", true, 6000, true, 2},
      {"a round cut short by closing the window", false, 4000, false, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(dir / "data");
    const std::string resources = c.fastRounds ? " --resources " + FastRoundResources() : "";
    ASSERT_EQ(Run("--headless --autoplay --seed 7 --frames " + std::to_string(c.frames) + resources + " --trace " +
                  Path("play.jsonl"))
                  .code,
              0);
    ASSERT_EQ(CountEvents(Path("play.jsonl"), "round_end") > 0, c.roundEnded) << "the bot played another round";
    // A fresh install goes through the whole tutorial, doing what each screen
    // asks: its first chapter in the first round, the second in the menus after it.
    EXPECT_EQ(CountEvents(Path("play.jsonl"), "tutorial_done"), c.roundEnded ? 1 : 0);
    // The bot accepted the agreement: without the logos the relaunch is in the game scene at once.
    Result next = Run("--headless --skip-intro --frames 5 --dump-state " + Path("state.json"));
    ASSERT_EQ(next.code, 0) << next.err;
    nlohmann::json state = ReadJson(Path("state.json"));
    EXPECT_EQ(state["tutorial"]["complete"], c.roundEnded) << "and the relaunch knows it";
    const nlohmann::json& passed = state["tutorial"]["chaptersPassed"];
    auto passedChapter = [&](const char* name) { return std::find(passed.begin(), passed.end(), name) != passed.end(); };
    EXPECT_TRUE(passedChapter("Chapter_One"));
    EXPECT_EQ(passedChapter("Chapter_Two"), c.roundEnded) << "the menus' chapter comes after a round's end";
    EXPECT_GT(state["highScores"]["endless"].get<int>(), 0);
    EXPECT_GT(state["stats"]["best"]["LargestPop"].get<int>(), 0);
    EXPECT_EQ(state["stats"]["roundsPerCharacter"].size(), c.charactersPlayed);
    const nlohmann::json& boards = state["stats"]["leaderboards"];
    EXPECT_EQ(boards.contains("endless_highscores"), c.roundEnded);
    for (const auto& [id, entries] : boards.items())
      for (const auto& entry : entries) EXPECT_GT(entry["score"].get<int>(), 0) << id;
  }
}

std::string Bytes(const std::string& file) { return engine::ReadWholeFile(file).value_or(""); }

// The bot plays; the frames saved are painted over each other (skips and damaged rectangles,
// as a window paints) and, with --render-all, each painted whole: the PNGs must be the same bytes.
TEST_F(AppTest, FramesPaintedOverEarlierOnesEqualFramesPaintedWhole) {
  const int frames[] = {200, 201, 202, 260, 261, 330, 480, 481, 482, 600};
  std::string sparse, whole;
  for (int f : frames) {
    sparse += " --screenshot " + Path("s" + std::to_string(f) + ".png@" + std::to_string(f));
    whole += " --screenshot " + Path("w" + std::to_string(f) + ".png@" + std::to_string(f));
  }
  const std::string game = "--headless --frames 600 --seed 5 --autoplay --skip-tutorial --size 540x960";
  ASSERT_EQ(Run(game + sparse).code, 0);
  fs::remove_all(dir / "data");
  ASSERT_EQ(Run(game + " --render-all" + whole).code, 0);
  for (int f : frames) {
    std::string a = Bytes(Path("s" + std::to_string(f) + ".png")), b = Bytes(Path("w" + std::to_string(f) + ".png"));
    EXPECT_FALSE(a.empty()) << f;
    EXPECT_TRUE(a == b) << "frame " << f << " differs from its whole paint";
  }
}

TEST_F(AppTest, HelpListsEveryFlag) {
  std::string out = Path("help.txt");
  ASSERT_EQ(std::system((std::string(POPFALL_APP_BINARY) + " --help > " + out).c_str()), 0);
  const std::string text = engine::ReadWholeFile(out).value_or("");
  for (const char* flag : {"--headless", "--frames", "--seed", "--size", "--input", "--record", "--screenshot",
                           "--data-dir", "--resources", "--render-all", "--renderer", "--fresh", "--lang", "--config",
                           "--log-level", "--trace", "--dump-state", "--help", "--version", "--character",
                           "--clock-offset", "--grant", "--skip-intro", "--play"})
    EXPECT_NE(text.find(flag), std::string::npos) << flag;
  for (const char* control : {"slingshot", "Swap", "right mouse button", "Down"})
    EXPECT_NE(text.find(control), std::string::npos) << control;
}

// A player's own save never holds shifted times: the offset needs a test data directory.
TEST_F(AppTest, ClockOffsetNeedsADataDirectory) {
  ExpectRefusedWithoutDataDir("--clock-offset 60", "--clock-offset is accepted only with --data-dir");
}

// Stock that was never bought goes into a test save only; a granted stock is
// there for the round, and the launch with no grant finds it saved.
TEST_F(AppTest, GrantNeedsADataDirectoryAndIsSaved) {
  ExpectRefusedWithoutDataDir("--grant BlackHole=3", "--grant is accepted only with --data-dir");

  ASSERT_EQ(Run("--headless --frames 2 --grant blackhole=2,Rainbow=5,BlackHole=1").code, 0);
  ASSERT_EQ(Run("--headless --frames 2 --dump-state " + Path("dump.json")).code, 0);
  const nlohmann::json state = ReadJson(Path("dump.json"));
  EXPECT_EQ(state["inventory"]["BlackHole"], 3) << state["inventory"];
  EXPECT_EQ(state["inventory"]["Rainbow"], 5);
  EXPECT_EQ(state["inventory"]["LineExtender"], 0);
}

// Three launches each spend a unit on their first round (the last one killed
// mid-round); a fourth launch an hour later finds what the recharge gave back.
TEST_F(AppTest, EnergySpentSurvivesAKillAndComesBackWithTheClock) {
  auto characters = [&](const std::string& dump) { return ReadJson(dump)["characters"]; };
  // Each launch goes through the start-up scenes (the bot accepts the agreement in this test directory).
  ASSERT_EQ(Run("--headless --autoplay --skip-tutorial --frames 700").code, 0);
  ASSERT_EQ(Run("--headless --autoplay --frames 700 --character tavik --dump-state " + Path("a.json")).code, 0);
  nlohmann::json after = characters(Path("a.json"));
  EXPECT_EQ(after["Mireth"]["energy"], 3);
  EXPECT_EQ(after["Tavik"]["energy"], 2);
  EXPECT_EQ(after["Tavik"]["unlocked"], true);

  // Killed by signal 9 well into a round: the unit it spent was saved when spent.
  const std::string killed = std::string(POPFALL_APP_BINARY) + " --data-dir " + (dir / "data").string() +
                             " --log-level error --headless --autoplay --frames 100000000 --trace " +
                             Path("k.jsonl") + " & pid=$!; for i in $(seq 200); do grep -q round_start " +
                             Path("k.jsonl") + " 2>/dev/null && break; sleep 0.05; done; sleep 0.5; kill -9 $pid";
  ASSERT_EQ(std::system(killed.c_str()), 0);
  ASSERT_EQ(Run("--headless --skip-intro --frames 5 --dump-state " + Path("b.json")).code, 0);
  EXPECT_EQ(characters(Path("b.json"))["Tavik"]["energy"], 1);

  // An hour on: four periods, Tavik full again (capacity 3), Mireth full (capacity 4).
  ASSERT_EQ(Run("--headless --skip-intro --frames 5 --clock-offset 3600 --dump-state " + Path("c.json")).code, 0);
  nlohmann::json later = characters(Path("c.json"));
  EXPECT_EQ(later["Tavik"]["energy"], 3);
  EXPECT_EQ(later["Mireth"]["energy"], 4);
  EXPECT_EQ(later["Tavik"]["timeLeft"], 900);
}

}  // namespace

// A player changes every setting the settings screen shows on this machine by
// tapping it; the next launch finds each one stored and in force.
TEST_F(AppTest, SettingsChangedByTapsHoldAtTheNextLaunch) {
  // Canvas centres of the settings rows as the layout places them with no haptic
  // device, with the privacy and terms rows below them (sound, music, power saving, colour symbols, record my play,
  // language: rows of 120 with gaps of 36 on a card that fits them), then French in the language list.
  const int rowY[] = {429, 585, 741, 897, 1053, 1209};
  std::ostringstream taps;
  int frame = 700;
  auto tap = [&](int x, int y) {
    taps << frame << " down " << x << " " << y << "\n" << frame + 2 << " up " << x << " " << y << "\n";
    frame += 40;
  };
  for (int y : rowY) tap(540, y);
  tap(762, 530);
  ASSERT_EQ(Run("--headless --show-panel Settings --frames " + std::to_string(frame + 10) + " --input " +
                Write("taps.txt", taps.str()) + " --trace " + Path("first.jsonl"))
                .code,
            0);
  // Power saving switches haptics off on its way.
  EXPECT_EQ(CountEvents(Path("first.jsonl"), "setting"), 7);

  Result next = Run("--headless --frames 5 --dump-state " + Path("state.json"));
  ASSERT_EQ(next.code, 0) << next.err;
  const nlohmann::json settings = ReadJson(Path("state.json"))["settings"];
  EXPECT_EQ(settings["soundEffects"], false) << settings;
  EXPECT_EQ(settings["music"], false);
  EXPECT_EQ(settings["powerSaving"], true);
  EXPECT_EQ(settings["haptics"], false);
  EXPECT_EQ(settings["colourSymbols"], false);
  EXPECT_EQ(settings["analytics"], false);
  EXPECT_EQ(settings["language"], "fr");
  EXPECT_EQ(settings["applied"]["colourSymbols"], false);
  for (const auto& [bus, volume] : settings["applied"]["volumes"].items()) EXPECT_EQ(volume, 0.0) << bus;
}
