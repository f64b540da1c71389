// The program on broken resource files, as a player or a modder would bring
// them: each is refused at the start with one line naming file and line (exit
// 2), or skipped with an error line while the game plays on (exit 0). Never a
// crash, and never a round played silently on the wrong data.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "engine/core/read_file.h"

namespace {

namespace fs = std::filesystem;

// A file that is missing or cannot be read comes back as empty text, so Replace on it stops at its
// own assertion and an absent stderr file simply holds no message.
std::string ReadText(const fs::path& path) { return engine::ReadWholeFile(path).value_or(""); }

// Binary mode keeps every byte as given, with no newline translation. The temporary stream
// truncates the old file and closes at the end of the statement, so the full text is on disk
// before the game is launched.
void WriteText(const fs::path& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

// The file's text with its first `from` replaced by `to`.
std::function<void(const fs::path&)> Replace(std::string file, std::string from, std::string to) {
  // The strings are captured by copy because the returned function runs long after Replace has
  // returned, when the test for that table row starts.
  return [=](const fs::path& root) {
    std::string text = ReadText(root / file);
    const std::size_t at = text.find(from);
    // This stops a case from quietly running on an intact file once the shipped data no longer
    // holds the searched text. The assertion returns from this lambda only: the test is marked
    // failed, yet its body still goes on to launch the game.
    ASSERT_NE(at, std::string::npos) << file << " has no '" << from << "'";
    WriteText(root / file, text.replace(at, from.size(), to));
  };
}

// Throws away the shipped content altogether, for faults that concern the whole file, such as an
// empty table or a top-level array. Unlike Replace it needs nothing to be present beforehand.
std::function<void(const fs::path&)> Overwrite(std::string file, std::string text) {
  return [=](const fs::path& root) { WriteText(root / file, text); };
}

// One row of the table: the damage to do, and how the program has to answer it. The exit code also
// decides how strictly stderr is checked, since only code 2 demands a single line.
struct BrokenFile {
  const char* what;
  std::function<void(const fs::path& resources)> breakIt;
  int exitCode;
  std::string mentions;  // in the exit line (code 2) or in the error log (code 0)
};

// Gives each case its own directory holding a copy of the shipped resources, the save data and the
// captured stderr, so that damage done by one case cannot reach another.
class BrokenResources : public testing::TestWithParam<BrokenFile> {
 protected:
  void SetUp() override {
    // The process id keeps test processes running side by side apart, and the fixture's address is
    // added to the name as well.
    dir = fs::temp_directory_path() / ("popfall_broken_" + std::to_string(::getpid()) + "_" +
                                       std::to_string(testing::UnitTest::GetInstance()->random_seed()) + "_" +
                                       std::to_string(reinterpret_cast<std::uintptr_t>(this)));
    fs::create_directories(dir);
    // breakIt edits this copy and never the source tree. The copy is recursive because the cases
    // reach into the Tuning, CSVs and Kits subdirectories.
    fs::copy(POPFALL_SOURCE_RESOURCES, dir / "resources", fs::copy_options::recursive);
  }
  void TearDown() override { fs::remove_all(dir); }
  fs::path dir;
};

// Round brackets are required: with braces the compiler would pick the initializer-list
// constructor and reject the count as a char.
const std::string TEN_MB(10'000'000, 'x');

TEST_P(BrokenResources, RefusedWithItsPlaceOrSkippedAndTheGameGoesOn) {
  const BrokenFile& c = GetParam();
  // The damage has to be done before the launch, because the program is handed this directory on
  // its command line.
  c.breakIt(dir / "resources");
  const std::string err = (dir / "stderr.txt").string();
  // A plain launch: the bot accepts the agreement (a test directory), so the rounds' data loads too.
  const std::string cmd = std::string(POPFALL_APP_BINARY) + " --headless --autoplay --frames 400 --log-level error --data-dir " +
                          (dir / "data").string() + " --resources " + (dir / "resources").string() + " 2> " + err;
  // std::system waits for the command and returns a wait status, not an exit code, so the value
  // has to go through the WIFEXITED and WEXITSTATUS macros.
  const int status = std::system(cmd.c_str());
  // WEXITSTATUS means something only after a normal exit. Where the shell outlives a game killed
  // by a signal, it reports a code above 128, which then fails the comparison with 0 or 2.
  ASSERT_TRUE(WIFEXITED(status)) << c.what << ": killed by a signal";
  const std::string out = ReadText(err);
  EXPECT_EQ(WEXITSTATUS(status), c.exitCode) << out;
  EXPECT_NE(out.find(c.mentions), std::string::npos) << out;
  // Only a refusal is held to one line. A game that plays on with a skipped file may log several
  // errors, of which one has to contain the expected text.
  if (c.exitCode == 2) {
    EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 1) << out;
    // Searching backwards from position 0 can match only at the very start, so this is a prefix
    // test that does not scan the rest.
    EXPECT_EQ(out.rfind("popfall: ", 0), 0u) << out;
    // The limit bites in the case with a line of ten million characters, which would otherwise be
    // able to land in the message whole.
    EXPECT_LT(out.size(), 600u) << "at most an excerpt of the offending text";
  }
}

// The numbers in the expected texts are lines of the damaged file. 1e20 still fits a double and is
// refused as a value, whereas 1e400 is beyond the largest double, about 1.8e308. The key with a
// NUL passes its length, 14, because a plain literal would end at the NUL.
INSTANTIATE_TEST_SUITE_P(
    Table, BrokenResources,
    testing::Values(
        BrokenFile{"round: start held for ever", Replace("Tuning/round.json", "1.5", "1e20"), 2, "round.json:3: "},
        BrokenFile{"round: loading never ends", Replace("Tuning/round.json", "30", "1070000000"), 2, "round.json:4: "},
        BrokenFile{"round: beyond a double", Replace("Tuning/round.json", "1.5", "1e400"), 2, "round.json:3: "},
        BrokenFile{"score: wraps on the first pop", Replace("Tuning/score.json", ": 1,", ": 2147483647,"), 2,
                   "score.json:2: column pointsPerBubble"},
        BrokenFile{"score: cut short", Overwrite("Tuning/score.json", "{\n  \"pointsPerBubble\": 1,\n"), 2,
                   "score.json:3: "},
        BrokenFile{"milestones: reward near the limit", Replace("Tuning/milestones.json", "\"pointReward\": ", "\"pointReward\": 2147483000, \"was\": "),
                   2, "milestones.json:2: column HighestCombo[0].pointReward: expected a whole number from 1 to 1000000"},
        BrokenFile{"kits: no levels", Overwrite("Tuning/kits.json", "{\"KitManager\": {\"kitLevels\": []}}"), 2,
                   "kits.json:1: "},
        BrokenFile{"kits: a level of nothing", Replace("Tuning/kits.json", "\"Kits/L1_Arch\",", "\"Kits/L1_Nope\","), 2,
                   "'Kits/L1_Nope' has none"},
        BrokenFile{"kits: zero positions", Replace("Tuning/kits.json", "\"numOfKits\": 3", "\"numOfKits\": 0"), 2,
                   "kits.json:18: "},
        BrokenFile{"kits: missing", [](const fs::path& r) { fs::remove(r / "Tuning/kits.json"); }, 2, "kits.json"},
        BrokenFile{"remote: beyond a double", Overwrite("Tuning/remote.json", "{\n  \"timeServer\": {\"port\": 1e400}\n}"),
                   2, "remote.json:2: "},
        BrokenFile{"remote: not an object", Overwrite("Tuning/remote.json", "[1, 2]"), 2, "remote.json:1: "},
        BrokenFile{"strings: a row twice", Replace("CSVs/Loc_Strings.csv", "\nConfirm_No\t", "\nConfirm_Yes\tYes\tOui\tSì\tJa\tSí\t是\t是\tはい\t네\tSim\tДа\tใช่\tنعم\nConfirm_No\t"),
                   2, "Loc_Strings.csv:3: "},
        BrokenFile{"strings: empty", Overwrite("CSVs/Loc_Strings.csv", ""), 2, "LocIDs have no line"},
        BrokenFile{"strings: missing", [](const fs::path& r) { fs::remove(r / "CSVs/Loc_Strings.csv"); }, 2,
                   "CSVs/Loc_Strings.csv: Could not open CSV file"},
        BrokenFile{"strings: a 10 MB line", Replace("CSVs/Loc_Strings.csv", "\nConfirm_No\t", "\n" + TEN_MB + "\nConfirm_No\t"),
                   2, "Loc_Strings.csv:3: "},
        BrokenFile{"strings: a NUL in a key", Replace("CSVs/Loc_Strings.csv", "\nConfirm_No\t", std::string("\nConfirm_No\0!\t", 14)), 2,
                   "Loc_Strings.csv:3: "},
        BrokenFile{"characters: a negative price", Replace("CSVs/Characters.csv", "\t2500\t", "\t-2500\t"), 2,
                   "column Cost: Cost is -2500"},
        BrokenFile{"characters: two faults, one line",
                   [](const fs::path& r) {
                     // Replace only builds the edit, and the trailing (r) carries it out. The
                     // second edit reads the file the first one wrote, so both faults are present:
                     // one is reported in full and the other counted, still on one line.
                     Replace("CSVs/Characters.csv", "Purple\tCommon\t0", "Mauve\tCommon\t0")(r);
                     Replace("CSVs/Characters.csv", "Blue\tCommon\t0", "Bleu\tCommon\t0")(r);
                   },
                   2, "and 1 more faults"},
        BrokenFile{"difficulty: falling rows", Replace("CSVs/DifficultySets.csv", "150\t", "20\t"), 0,
                   "DifficultySets:3: column Score"},
        BrokenFile{"kit: cut short of its SIZE", Replace("Kits/L1_Arch.txt", "SIZE 11 6", "SIZE 11 12"), 0,
                   "L1_Arch:1: SIZE gives 12 rows but the kit has 6"},
        BrokenFile{"kit: nothing to match",
                   Overwrite("Kits/L1_Arch.txt", "SIZE 11 2\n0 0 0 0 0 0 0 0 0 0 0\n0 0 0 0 0 0 0 0 0 0 0\n"), 0,
                   "L1_Arch: holds no plain colour"}),
    [](const auto& info) {
      // GoogleTest accepts only letters, digits and underscores here and wants each name once, so
      // "kits: no levels" becomes "kits__no_levels". Two descriptions differing only in
      // punctuation would collide.
      std::string name = info.param.what;
      // The cast matters because std::isalnum is undefined for negative values, which a signed
      // char can hold.
      for (char& ch : name) ch = std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
      return name;
    });

}  // namespace
