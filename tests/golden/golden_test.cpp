// Golden runs: each recording here is replayed by the real program, and the
// outcome (map hash, score, the cells every shot landed in, the round ends)
// must equal the summary checked in beside it, in every build.
// POPFALL_GOLDEN_UPDATE=1 writes the summaries instead (scripts/golden --update).
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

std::vector<std::string> Recordings() {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(POPFALL_GOLDEN_DIR))
    if (entry.path().extension() == ".rec") names.push_back(entry.path().stem().string());
  std::sort(names.begin(), names.end());
  return names;
}

// The part of the state dump that is the game's outcome, and nothing that
// depends on the machine, the date or the build.
json Summary(const json& dump) {
  json shots = json::array();
  for (const json& shot : dump.value("shots", json::array())) shots.push_back({shot["landed"], shot["bounces"]});
  return {{"seed", dump["seed"]},         {"frame", dump["frame"]}, {"mapHash", dump["mapHash"]},
          {"score", dump["score"]},       {"state", dump["state"]}, {"shotsThisRound", shots},
          {"roundEnds", dump["roundEnds"]}};
}

// Lists where two summaries differ, field by field, so a failure says where the runs parted.
std::string Differences(const json& expected, const json& actual) {
  std::ostringstream out;
  for (const auto& [key, value] : expected.items())
    if (!actual.contains(key) || actual[key] != value)
      out << "  " << key << ": expected " << value.dump() << "\n" << std::string(key.size() + 4, ' ') << "got      "
          << (actual.contains(key) ? actual[key].dump() : "nothing") << "\n";
  return out.str();
}

class GoldenRun : public testing::TestWithParam<std::string> {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("popfall_golden_" + std::to_string(::getpid()) + "_" + GetParam());
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }
  fs::path dir;
};

TEST_P(GoldenRun, ReplayEndsAsCheckedIn) {
  const fs::path recording = fs::path(POPFALL_GOLDEN_DIR) / (GetParam() + ".rec");
  const fs::path expectedFile = fs::path(POPFALL_GOLDEN_DIR) / (GetParam() + ".expected.json");
  const fs::path dump = dir / "dump.json";
  const std::string command = std::string(POPFALL_APP_BINARY) + " --replay " + recording.string() + " --data-dir " +
                              (dir / "data").string() + " --dump-state " + dump.string() + " --log-level error 2> " +
                              (dir / "stderr.txt").string();
  const int status = std::system(command.c_str());
  std::ifstream errors(dir / "stderr.txt");
  const std::string errorText((std::istreambuf_iterator<char>(errors)), std::istreambuf_iterator<char>());
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << command << "\n" << errorText;
  std::ifstream in(dump);
  const json actual = Summary(json::parse(in));

  const char* update = std::getenv("POPFALL_GOLDEN_UPDATE");
  if (update && std::string(update) == "1") {
    std::ofstream(expectedFile) << actual.dump(1) << "\n";
    GTEST_SKIP() << "wrote " << expectedFile;
  }
  std::ifstream expectedIn(expectedFile);
  ASSERT_TRUE(expectedIn) << "no " << expectedFile << ": make it with scripts/golden --update";
  const json expected = json::parse(expectedIn);
  EXPECT_EQ(actual, expected) << GetParam() << " parted from its golden run:\n"
                              << Differences(expected, actual)
                              << "If the change meant to alter play, run scripts/golden --update and commit the new "
                                 "summaries with a line in the message saying why.";
}

INSTANTIATE_TEST_SUITE_P(Recordings, GoldenRun, testing::ValuesIn(Recordings()),
                         [](const auto& info) { return info.param; });

}  // namespace
