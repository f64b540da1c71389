// Points per bubble with the combo and the special-bubble traits, ranks and
// letters, the final score with milestones, and the best score per mode.
#include <gtest/gtest.h>

#include <limits>

#include "engine/core/log.h"
#include "game/progression/score_tuning.h"
#include "game/services/save_keys.h"
#include "tests/game/progression/progression_fixture.h"

namespace popfall {
namespace {

namespace Keys = StaticStrings::SaveKeys;
using ScoreManagerTest = testing::ProgressionFixture;
using Traits = std::set<CharacterTraits>;

// A matched bubble is worth 1 times the combo, a falling one a flat 10, and each trait that fits
// the bubble's colour doubles the result.
TEST_F(ScoreManagerTest, PointsPerBubble) {
  struct Case {
    const char* name;
    std::int32_t combo;
    Traits traits;
    BallColors color;
    bool killLine;
    std::int32_t points;
  };
  // Both traits on a null bubble at combo 2 give 2 * 2 * 2 = 8, and a falling null bubble with its
  // trait gives 10 * 2 = 20. The virus trait counts for infected and null bubbles alike, while
  // plain colours get nothing from a trait.
  const Case cases[] = {
      {"matched at combo 3", 3, {}, BallColors::Red, false, 3},
      {"falling ignores the combo", 3, {}, BallColors::Red, true, 10},
      {"combo 7 with the combo trait", 7, {CharacterTraits::ComboBonus}, BallColors::Blue, false, 7},
      {"virus trait on an infected bubble", 2, {CharacterTraits::VirusBonus}, BallColors::Infected, false, 4},
      {"virus trait on a null bubble too", 2, {CharacterTraits::VirusBonus}, BallColors::Null, false, 4},
      {"both traits stack", 2, {CharacterTraits::VirusBonus, CharacterTraits::NullBonus}, BallColors::Null, false, 8},
      {"traits ignore plain colours", 2, {CharacterTraits::NullBonus}, BallColors::Green, false, 2},
      {"falling null bubble with the trait", 1, {CharacterTraits::NullBonus}, BallColors::Null, true, 20},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Back to 0 for each row, so the running score must equal the points of this single pop.
    score->ResetScore();
    combo = c.combo;
    traits = c.traits;
    // What the floating text shows is what was added.
    EXPECT_EQ(score->PoppedBubble(c.color, c.killLine), c.points);
    EXPECT_EQ(score->GetCurrentScore(), c.points);
    // The display receives the running total. It matches the points only because the score was
    // just reset.
    EXPECT_EQ(hudScore, c.points);
  }
}

TEST_F(ScoreManagerTest, EveryChangeIsTracedWithTheCombo) {
  std::vector<nlohmann::json> lines;
  // The listener fills a local list by reference, so it may be called only while this test runs.
  e.trace().SetListener([&](const nlohmann::json& line) { lines.push_back(line); });
  combo = 4;
  score->PoppedBubble(BallColors::Red, false);
  score->ResetScore();
  // Two lines: the pop with 4 points, and the reset, which is traced as a change to 0.
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0]["ev"], "score");
  EXPECT_EQ(lines[0]["score"], 4);
  EXPECT_EQ(lines[0]["combo"], 4);
  EXPECT_EQ(lines[1]["score"], 0);
}

// The index is that of the highest threshold the score has reached. 99 stays at 0, 100 gives 1,
// and 899.5 is still 8 because 900 isn't reached. Scores beyond either end stay at the first or
// last rank.
TEST(ScoreRanking, RankIndexAndLetter) {
  const ScoreRanking ranking({0, 100, 200, 300, 400, 500, 600, 700, 800, 900});
  struct Case {
    float score;
    std::int32_t index;
    const char* letter;
  };
  const Case cases[] = {{0, 0, "D"}, {99, 0, "D"}, {100, 1, "D+"}, {250, 2, "C"}, {899.5f, 8, "S"},
                        {900, 9, "S+"}, {1e9f, 9, "S+"}, {-5, 0, "D"}};
  for (const Case& c : cases) {
    EXPECT_EQ(ranking.GetCurrentRankIndex(c.score), c.index) << c.score;
    EXPECT_EQ(ScoreRanking::RankLetter(c.index), c.letter) << c.score;
  }
  // An index outside the ten ranks gives the lowest letter instead of reading past the table.
  EXPECT_EQ(ScoreRanking::RankLetter(10), "D");
  EXPECT_EQ(ScoreRanking::RankLetter(-1), "D");
}

// The older rule gave the top rank to a score under a first threshold above
// 0, and -1 for an empty table.
TEST(ScoreRanking, BelowEveryThresholdIsTheLowestRank) {
  EXPECT_EQ(ScoreRanking({50, 100}).GetCurrentRankIndex(10), 0);
  EXPECT_EQ(ScoreRanking(std::vector<float>{}).GetCurrentRankIndex(10), 0);
}

// The most a tuning file may give one bubble, again and again: the score stops
// at its limit instead of wrapping negative.
TEST_F(ScoreManagerTest, ScoreStopsAtItsLimit) {
  // These values are the largest the parser accepts, so no tuning file can make one pop worth
  // more.
  score->SetTuning(ParseScoreTuning(R"({"pointsPerBubble": 10000, "virusBonusScale": 100, "nullBonusScale": 100})",
                                    "score.json"));
  score->ResetScore();
  combo = 7;
  traits = {CharacterTraits::VirusBonus, CharacterTraits::NullBonus};
  // 10000 points * combo 7 * 100 * 100 = 700,000,000, which still fits in 32 bits.
  EXPECT_EQ(score->PoppedBubble(BallColors::Null, false), 700'000'000);
  // The third pop in all brings 2,100,000,000, just under the limit of 2,147,483,647. The fourth
  // would pass it, and there the score has to stop.
  for (int pop = 0; pop < 3; ++pop) score->PoppedBubble(BallColors::Null, false);
  EXPECT_EQ(score->GetCurrentScore(), std::numeric_limits<std::int32_t>::max());
  // The total with milestones is held to the same limit, so adding to a full score can't wrap it
  // either.
  EXPECT_EQ(score->GetCurrentScorePlusMilestones(), std::numeric_limits<std::int32_t>::max());
  EXPECT_EQ(hudScore, std::numeric_limits<std::int32_t>::max());
}

TEST_F(ScoreManagerTest, FinalScoreIncludesMilestonesButTheRunningScoreDoesNot) {
  combo = 1;
  for (int i = 0; i < 50; ++i) score->PoppedBubble(BallColors::Red, false);
  stats->UpdateStat(StatTypes::WallBounce, 1);  // first wall-bounce rung above 1: index 1
  const std::int32_t worth = stats->GetReachedMilestonesWorth();
  // If the milestones were worth 0, both scores would be equal and the checks below would prove
  // nothing.
  ASSERT_GT(worth, 0);
  EXPECT_EQ(score->GetCurrentScore(), 50);
  EXPECT_EQ(score->GetCurrentScorePlusMilestones(), 50 + worth);
  // The final rank comes from the total, so milestones can lift a player above the rank of the
  // running score.
  EXPECT_EQ(score->GetCurrentRankPlusMilestones(), score->GetScoreRank(static_cast<float>(50 + worth)));
}

TEST_F(ScoreManagerTest, HighScoreOnlyGrowsAndIsKeptPerMode) {
  // Sets the old best to 30, so the first attempt equals it and one more bubble beats it.
  SaveHandler::SetInt(Keys::HighScore, 30);
  combo = 1;
  for (int i = 0; i < 30; ++i) score->PoppedBubble(BallColors::Red, false);
  EXPECT_FALSE(score->SetHighScore(false)) << "equal to the best is not a new best";
  score->PoppedBubble(BallColors::Red, false);
  EXPECT_TRUE(score->SetHighScore(false));
  // Chapter -1 asks for the endless best; chapters from 0 up ask for a challenge.
  EXPECT_EQ(score->GetHighScore(-1, 0), 31);

  challengeMode = true;
  // The running score is still 31, but challenge mode keeps a best of its own, so the same score
  // is a new best there.
  EXPECT_TRUE(score->SetHighScore(true));
  EXPECT_EQ(SaveHandler::GetInt("HighScoreChallenge_C01L05", 0), 31);
  // Chapter 0, level 4 is C01L05, the challenge just played. Level 3 has no stored best and reads
  // 0.
  EXPECT_EQ(score->GetHighScore(0, 4), 31);
  EXPECT_EQ(score->GetHighScoreChallenge(), 31);
  EXPECT_EQ(score->GetHighScore(0, 3), 0);
}

TEST_F(ScoreManagerTest, RankEmblemsShowTheLetterAndItsPlus) {
  std::vector<engine::GameObject*> emblems;
  for (int i = 0; i < 10; ++i) emblems.push_back(e.world().CreateObject("rank" + std::to_string(i)));
  // Lists the indexes of the emblems that are switched on, so a check also catches one that should
  // be off.
  auto shown = [&] {
    std::vector<int> on;
    for (int i = 0; i < 10; ++i)
      if (emblems[static_cast<std::size_t>(i)]->activeSelf()) on.push_back(i);
    return on;
  };
  // Even indexes are plain letters and show one emblem. An odd index is a letter with its plus, so
  // 7 shows the plain emblem 6 together with 7.
  ScoreManager::EnableCorrectRankObjects(emblems, 4);
  EXPECT_EQ(shown(), (std::vector<int>{4}));
  ScoreManager::EnableCorrectRankObjects(emblems, 7);
  // Emblem 4 must be off again, so the call switches the others off as well as its own on.
  EXPECT_EQ(shown(), (std::vector<int>{6, 7}));
}

// Each faulty file must be refused with a message that leads to the place, by line, column or list
// index.
TEST(ScoreTuning, FileFaultsNameTheMemberAndLine) {
  struct Case {
    const char* json;
    const char* fault;  // nullptr: accepted
  };
  const Case cases[] = {
      {R"({"pointsPerBubble": 2})", nullptr},
      {R"({"rankRequirements": [0,1,2,3,4,5,6,7,8,9]})", nullptr},
      {"{\n\"pointsPerBubble\": 2,\n}", "score.json:3"},
      {"{\n\n\"scoreRatio\": 0}", "score.json:3: column scoreRatio"},
      {R"({"rankRequirements": [0,1,2]})", "a list of 10 thresholds"},
      {R"({"rankRequirements": [5,6,7,8,9,10,11,12,13,14]})", "0 for the first rank"},
      {R"({"rankRequirements": [0,1,2,3,3,5,6,7,8,9]})", "rankRequirements[4]"},
      {R"({"pointsPerBubble": "one"})", "a whole number"},
      {R"({"virusBonusScale": 1e39})", "virusBonusScale"},  // finite, but past what a float holds
      // Taken once: the first pop wrapped the score to -2.
      {R"({"pointsPerBubble": 2147483647})", "column pointsPerBubble: expected a whole number from 0 to 10000"},
      {R"({"pointsPerBubbleKillLine": 18446744073709551615})", "expected a whole number from 0 to 10000"},
      {R"({"pointsPerBubble": 10000, "virusBonusScale": 100, "nullBonusScale": 100})", nullptr},
      {R"({"nullBonusScale": 101})", "expected a number from 0 to 100"},
      {R"({"rankRequirements": [0,1,2,3,4,5,6,7,8,1e10]})", "rankRequirements[9]"},
  };
  for (const Case& c : cases) {
    try {
      const ScoreTuning tuning = ParseScoreTuning(c.json, "score.json");
      // Reached only when parsing succeeded, so a row that names a fault fails here.
      EXPECT_EQ(c.fault, nullptr) << c.json << " was accepted";
    } catch (const DataError& fault) {
      // Must come before the search below, because find can't be given a null pointer.
      ASSERT_NE(c.fault, nullptr) << c.json << ": " << fault.what();
      // Looks for a part of the message only, so its wording around the place may change.
      EXPECT_NE(std::string(fault.what()).find(c.fault), std::string::npos) << fault.what();
    }
  }
}

}  // namespace
}  // namespace popfall
