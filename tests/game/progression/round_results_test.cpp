// The end of a round as the round controller drives it: best score,
// statistics and leaderboard report stored, flushed, and read back by the
// next run; and the leaderboard gateway's ids and refusals.
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/store/sqlite_store.h"
#include "game/progression/progression_dump.h"
#include "game/services/save_keys.h"
#include "tests/engine/store/temp_dir.h"
#include "tests/game/progression/progression_fixture.h"

namespace popfall {
namespace {

using RoundResultsTest = testing::ProgressionFixture;

// A leaderboard that turns down every score and achievement but remembers which ids it was asked
// for. That lets a test tell a score the service refused from one that was never sent.
class RefusingService final : public LeaderboardService {
 public:
  bool ReportScore(std::string_view id, const LeaderboardEntry&) override {
    // Stores a string of its own, because the view may not outlive the call.
    askedIds.emplace_back(id);
    return false;
  }
  std::vector<LeaderboardEntry> TopScores(std::string_view) const override { return {}; }
  bool UnlockAchievement(Achievements) override { return false; }
  bool IsAchievementUnlocked(Achievements) const override { return false; }
  std::vector<std::string> askedIds;
};

// The same manager answers with two ids: the endless one, and in challenge mode puzzle_mode_
// followed by the challenge id. The mode is read when the id is asked for, so flipping
// challengeMode is enough.
TEST_F(RoundResultsTest, ScoresGoUnderTheRoundsLeaderboardIdAndARefusalIsLogged) {
  EXPECT_EQ(gameCenter->GetLeaderBoardID(), "endless_highscores");
  EXPECT_TRUE(GameCenterManager::IsEndlessMode(e));
  challengeMode = true;
  EXPECT_EQ(gameCenter->GetLeaderBoardID(), "puzzle_mode_C01L05");
  EXPECT_FALSE(GameCenterManager::IsEndlessMode(e));

  auto service = std::make_shared<RefusingService>();
  auto* refusing = e.world().CreateObject("refusing")->AddComponent<GameCenterManager>(service);
  // This second manager needs links of its own. They read the rig's fields, so it sees challenge
  // mode and C01L05 too.
  refusing->SetLinks(Links());
  engine::LogCapture log;
  EXPECT_FALSE(refusing->PushScoreToLeaderBoard(77));
  // The service was asked exactly once and under the right id, so the false above came from its
  // refusal and not from an earlier exit.
  EXPECT_EQ(service->askedIds, std::vector<std::string>{"puzzle_mode_C01L05"});
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "puzzle_mode_C01L05"));
}

TEST_F(RoundResultsTest, ARoundThatScoredNothingIsNotReported) {
  auto service = std::make_shared<RefusingService>();
  auto* gateway = e.world().CreateObject("gateway")->AddComponent<GameCenterManager>(service);
  gateway->SetLinks(Links());
  // 0.75 has no whole point in it and counts as nothing, just like 0 and a negative score.
  for (float score : {0.0f, 0.75f, -3.0f}) EXPECT_FALSE(gateway->PushScoreToLeaderBoard(score)) << score;
  // The refusal must happen before the service is reached. The return value can't show that,
  // because this service answers false as well.
  EXPECT_TRUE(service->askedIds.empty());
  // One point is the smallest score sent on, so exactly one id has been asked for afterwards.
  gateway->PushScoreToLeaderBoard(1);
  EXPECT_EQ(service->askedIds.size(), 1u);
}

TEST_F(RoundResultsTest, LocalLeaderboardKeepsTheTopTenBestFirst) {
  LocalLeaderboard board;
  // Twelve scores for ten places. The lowest two, 1 and 3, fall out, which makes 5 the last entry,
  // and the repeated 20 keeps both its places.
  for (std::int64_t s : {5, 50, 20, 20, 1, 7, 9, 11, 13, 15, 17, 3})
    ASSERT_TRUE(board.ReportScore("b", {s, 1000 + s, Characters::Vorra}));
  const std::vector<LeaderboardEntry> top = board.TopScores("b");
  ASSERT_EQ(top.size(), LocalLeaderboard::MAX_ENTRIES);
  EXPECT_EQ(top.front().score, 50);
  EXPECT_EQ(top.back().score, 5);
  EXPECT_EQ(top.front().character, Characters::Vorra);
  EXPECT_TRUE(std::is_sorted(top.begin(), top.end(), [](auto& a, auto& b) { return a.score > b.score; }));
  // Each board has its own key, so scores under b don't show up under another id.
  EXPECT_TRUE(board.TopScores("other").empty());

  engine::LogCapture log;
  // Text that is not JSON at all: the board reads as empty, and the warning names its key.
  SaveHandler::SetString(SaveKeyNames::Leaderboard("b"), "{broken");
  EXPECT_TRUE(board.TopScores("b").empty());
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Leaderboard_b"));
}

// A hand-edited or damaged save: a field of the wrong type costs that field, not the run.
TEST_F(RoundResultsTest, LocalLeaderboardReadsMistypedFieldsAsTheirDefaults) {
  struct Case {
    const char* row;
    std::int64_t date;
    Characters character;
  };
  // The score is valid in each row, so the entry must survive with 9. In the first row the date is
  // text and becomes 0 while Vorra is kept; in the second a number for the character gives NONE
  // while date 5 is kept. In the third 1.5 is no whole number and null is no name, so both fall
  // back.
  const Case cases[] = {
      {R"({"score": 9, "date": "yesterday", "character": "Vorra"})", 0, Characters::Vorra},
      {R"({"score": 9, "date": 5, "character": 3})", 5, Characters::NONE},
      {R"({"score": 9, "date": 1.5, "character": null})", 0, Characters::NONE},
  };
  LocalLeaderboard board;
  for (const Case& c : cases) {
    // The brackets make a list of the single row, the form in which a board is stored.
    SaveHandler::SetString(SaveKeyNames::Leaderboard("b"), std::string("[") + c.row + "]");
    engine::LogCapture log;
    const std::vector<LeaderboardEntry> top = board.TopScores("b");
    ASSERT_EQ(top.size(), 1u) << c.row;
    EXPECT_EQ(top[0].score, 9) << c.row;
    EXPECT_EQ(top[0].unixSeconds, c.date) << c.row;
    EXPECT_EQ(top[0].character, c.character) << c.row;
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Leaderboard_b")) << c.row;
    // Reporting reads the old board first, so a damaged row must not stop a new score from being
    // added.
    EXPECT_TRUE(board.ReportScore("b", {4, 1, Characters::Vorra})) << c.row;
  }
}

// Holds only the directory and no rig, because the rig has to be destroyed halfway through the
// test while the file stays.
struct RoundOnDisk : engine::testing::TempDirTest {};

// What a player with the tutorial done keeps from one endless round, seen by the next run.
TEST_F(RoundOnDisk, ResultsOfAnEndlessRoundAreInTheNextRunsDump) {
  // Connects SaveHandler to the file, once for each run. The checks come first because the store
  // is then moved out of opened.
  auto open = [&] {
    engine::StoreOpenResult opened = engine::SqliteStore::Open(PathOf("save.db"));
    EXPECT_TRUE(opened.store && opened.setAsidePath.empty()) << opened.error;
    SaveHandler::UseStore(std::shared_ptr<engine::KeyValueStore>(std::move(opened.store)));
    SaveHandler::SetTutorialProbe([] { return TutorialPresence::Present; });
  };
  {
    testing::ProgressionRig run;  // resets the cache, so open after it
    open();
    SaveHandler::MarkTutorialCompleteForTesting();
    run.character = Characters::Ostrel;
    // Starts the round and counts it for the current character, so Ostrel has to be set before
    // this call.
    run.stats->ResetStats();
    run.combo = 3;
    // 40 pops at combo 3 give 40 * 3 = 120 points. The largest pop of 8 then adds 50 through its
    // milestone.
    for (int i = 0; i < 40; ++i) run.score->PoppedBubble(BallColors::Red, false);
    run.stats->UpdateStat(StatTypes::LargestPop, 8);
    // The end-of-round order of the round controller.
    ASSERT_TRUE(run.score->SetHighScore(false));
    run.stats->SaveStats();
    // Reports the total with milestones, 170, as the dump is expected to show. It needs the
    // running score, so it has to come before ResetScore.
    ASSERT_TRUE(run.gameCenter->PushScoreToLeaderBoard(static_cast<float>(run.score->GetCurrentScorePlusMilestones())));
    // Kept now, because ResetScore clears the score this total is made from.
    const std::int32_t final = run.score->GetCurrentScorePlusMilestones();
    run.score->ResetScore();
    SaveHandler::OnRoundResultsStored();
    // Nothing may be left waiting, since the reset below drops whatever hasn't been written.
    EXPECT_EQ(SaveHandler::PendingCount(), 0u);
    EXPECT_EQ(SaveHandler::GetInt("HighScore", 0), final);
    SaveHandler::ResetForTests();  // the process ends
  }
  // Opened only after the rig is gone, as its destructor resets SaveHandler and would take this
  // store away again.
  open();
  engine::StateDump dump;
  // No managers exist in this half, so the dump can draw only on the saved values.
  RegisterProgressionDump(dump);
  const nlohmann::json state = dump.Collect();
  EXPECT_EQ(state["highScores"]["endless"], 120 + 50);  // 40 pops at combo 3, largest-pop rung 1
  EXPECT_EQ(state["stats"]["best"]["LargestPop"], 8);
  EXPECT_EQ(state["stats"]["roundsPerCharacter"]["Ostrel"], 1);
  EXPECT_EQ(state["stats"]["mostUsedCharacter"], "Ostrel");
  // Asserted before the entry is read, because the next lines index it.
  ASSERT_EQ(state["stats"]["leaderboards"]["endless_highscores"].size(), 1u);
  EXPECT_EQ(state["stats"]["leaderboards"]["endless_highscores"][0]["score"], 170);
  EXPECT_EQ(state["stats"]["leaderboards"]["endless_highscores"][0]["character"], "Ostrel");
  // No rig is alive to do this, and the next test would otherwise begin with this test's store.
  SaveHandler::ResetForTests();
}

}  // namespace
}  // namespace popfall
