// A kill -9 at every screen of the tutorial's two chapters, through the real
// program and its trace: the next launch starts that chapter again from its
// first screen, and nothing else is lost: the first round's results, the
// tokens, and a character paid for are there, paid once.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/read_file.h"
#include "game/ui/ftue_data.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

struct TutorialStep {
  std::string chapter, screen, chapterStart;
  bool inRound = false;
};

// Every screen of the automatic chapters of the shipped tutorial, in order.
std::vector<TutorialStep> ChapterScreens() {
  const std::string file = std::string(POPFALL_SOURCE_RESOURCES) + "/" + std::string(popfall::TUTORIAL_RESOURCE) + ".json";
  const popfall::TutorialData data = popfall::ParseTutorial(engine::ReadWholeFile(file).value_or("{}"), file);
  std::vector<TutorialStep> steps;
  for (const popfall::FTUEChapterSpec& chapter : data.chapters) {
    if (chapter.trigger != popfall::FTUEBookmarkTriggerType::AutomaticallyPlay) continue;
    for (const popfall::FTUEScreenSpec& screen : chapter.screens)
      steps.push_back({chapter.name, screen.key, chapter.screens.front().key, chapter.plays == popfall::FTUEPlace::Round});
  }
  return steps;
}

// The tutorial's welcome price for its offered character.
int OfferPrice() {
  const std::string file = std::string(POPFALL_SOURCE_RESOURCES) + "/" + std::string(popfall::TUTORIAL_RESOURCE) + ".json";
  const popfall::TutorialData data = popfall::ParseTutorial(engine::ReadWholeFile(file).value_or("{}"), file);
  return data.offer ? data.offer->price : -1;
}

std::vector<json> Events(const fs::path& trace, const std::string& name) {
  std::vector<json> out;
  std::ifstream in(trace);
  for (std::string line; std::getline(in, line);) {
    const json e = json::parse(line, nullptr, false);
    if (!e.is_discarded() && e.value("ev", "") == name) out.push_back(e);
  }
  return out;
}

class TutorialKill : public testing::TestWithParam<TutorialStep> {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("popfall_tutorial_kill_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    // Rows drop every second, so the bot's first round ends soon and the menus' chapter follows.
    resources = dir / "resources";
    fs::copy(POPFALL_SOURCE_RESOURCES, resources, fs::copy_options::recursive);
    fs::copy_file(fs::path(POPFALL_TEST_FIXTURES) / "fast_rounds" / "DifficultySets.csv",
                  resources / "CSVs" / "DifficultySets.csv", fs::copy_options::overwrite_existing);
  }
  void TearDown() override { fs::remove_all(dir); }

  std::vector<std::string> Args(const std::string& extra) const {
    std::vector<std::string> args = {POPFALL_APP_BINARY, "--headless", "--data-dir", (dir / "data").string(),
                                     "--resources", resources.string(), "--log-level", "error", "--seed", "7"};
    std::istringstream words(extra);
    for (std::string w; words >> w;) args.push_back(w);
    return args;
  }

  // Runs the program until its trace shows `screen`, then kills it with
  // SIGKILL. False if it ended, or never showed the screen, by itself.
  bool KillWhenShown(const std::string& screen, const fs::path& trace) {
    const std::vector<std::string> args = Args("--autoplay --frames 20000 --trace " + trace.string());
    const pid_t child = fork();
    if (child == 0) {
      std::vector<char*> argv;
      for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
      argv.push_back(nullptr);
      if (!freopen("/dev/null", "w", stdout)) _exit(126);
      execv(argv[0], argv.data());
      _exit(127);
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(3);
    bool shown = false;
    // Only the bytes written since the last look are read: a timed screen
    // (the last one ends by itself) lasts a few hundred frames of a headless
    // run, and reading the whole trace at every look on a busy machine let it
    // end first. A trace that shrinks was started again: it is read from its start.
    std::uintmax_t offset = 0;
    std::string pending;
    while (!shown && std::chrono::steady_clock::now() < deadline) {
      int status = 0;
      if (waitpid(child, &status, WNOHANG) == child) return false;
      std::error_code error;
      const std::uintmax_t size = fs::file_size(trace, error);
      if (!error && size < offset) {
        offset = 0;
        pending.clear();
      }
      if (!error && size > offset) {
        std::ifstream in(trace, std::ios::binary);
        in.seekg(static_cast<std::streamoff>(offset));
        std::string fresh(size - offset, '\0');
        in.read(fresh.data(), static_cast<std::streamsize>(fresh.size()));
        fresh.resize(static_cast<std::size_t>(in.gcount()));
        offset += fresh.size();
        pending += fresh;
        for (std::size_t end; (end = pending.find('\n')) != std::string::npos; pending.erase(0, end + 1)) {
          const std::string_view line(pending.data(), end);
          if (line.find("\"tutorial\"") == std::string_view::npos) continue;
          const json e = json::parse(line, nullptr, false);
          shown = shown || (!e.is_discarded() && e.value("ev", "") == "tutorial" && e["action"] == "show" &&
                            e["screen"] == screen);
        }
      }
      if (!shown) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    return shown && WIFSIGNALED(status);
  }

  json DumpState() {
    const fs::path state = dir / "state.json";
    std::string cmd;
    for (const std::string& a : Args("--skip-intro --frames 3 --dump-state " + state.string())) cmd += "'" + a + "' ";
    EXPECT_EQ(std::system((cmd + "> /dev/null 2>&1").c_str()), 0);
    return json::parse(std::ifstream(state), nullptr, false);
  }

  fs::path dir, resources;
};

TEST_P(TutorialKill, AKilledChapterStartsAgainFromItsFirstScreenWithNothingElseLost) {
  const TutorialStep& step = GetParam();
  const fs::path killed = dir / "killed.jsonl";
  ASSERT_TRUE(KillWhenShown(step.screen, killed)) << step.screen << " never showed, or the program ended first";

  const json state = DumpState();
  ASSERT_TRUE(state.is_object());
  EXPECT_FALSE(state["tutorial"]["complete"].get<bool>());
  const json& passed = state["tutorial"]["chaptersPassed"];
  EXPECT_EQ(std::find(passed.begin(), passed.end(), step.chapter), passed.end()) << "the killed chapter is not passed";
  if (!step.inRound) {
    // The first round ended before the menus' chapter: its results are on disk.
    EXPECT_GT(state["highScores"]["endless"].get<int>(), 0);
    EXPECT_EQ(state["stats"]["roundsPerCharacter"].size(), 1u);
    // Tokens: those after the gift, less the offer's price if and only if the
    // offered character is unlocked on disk. The disk is the truth: the kill
    // can land between the purchase's save and its trace line, so a traced
    // purchase only proves the unlock, it is not needed for it.
    const std::vector<json> gifts = Events(killed, "tutorial_top_up");
    ASSERT_FALSE(gifts.empty());
    int tracedBought = 0;
    for (const json& p : Events(killed, "purchase")) tracedBought += p["ok"].get<bool>() ? 1 : 0;
    EXPECT_LE(tracedBought, 1) << "one purchase at most";
    int unlockedBeyondTheStart = 0;
    for (const auto& [name, character] : state["characters"].items())
      if (name != "Mireth" && name != "Tavik") unlockedBeyondTheStart += character["unlocked"].get<bool>() ? 1 : 0;
    EXPECT_LE(unlockedBeyondTheStart, 1) << "only the offered character can have been bought";
    EXPECT_GE(unlockedBeyondTheStart, tracedBought) << "a traced purchase is on disk";
    EXPECT_EQ(state["inventory"]["Tokens"].get<int>(),
              gifts.back()["tokens"].get<int>() - unlockedBeyondTheStart * OfferPrice())
        << "a character is unlocked exactly when it was paid for, once";
  }

  // The relaunch, played on by the bot, shows the chapter's start before any other screen of it.
  const fs::path again = dir / "again.jsonl";
  std::string cmd;
  for (const std::string& a : Args("--skip-intro --autoplay --frames 6000 --trace " + again.string())) cmd += "'" + a + "' ";
  ASSERT_EQ(std::system((cmd + "> /dev/null 2>&1").c_str()), 0);
  std::optional<std::string> first;
  for (const json& e : Events(again, "tutorial")) {
    if (e["action"] != "show") continue;
    EXPECT_TRUE(step.inRound || e["chapter"] != "Chapter_One") << "a passed chapter never plays again";
    if (!first && e["chapter"] == step.chapter) first = e["screen"].get<std::string>();
  }
  EXPECT_EQ(first, step.chapterStart);
}

std::string StepName(const testing::TestParamInfo<TutorialStep>& info) {
  std::string name = std::to_string(info.index) + "_" + info.param.screen;
  for (char& c : name)
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  return name;
}

INSTANTIATE_TEST_SUITE_P(EveryScreen, TutorialKill, testing::ValuesIn(ChapterScreens()), StepName);

}  // namespace
