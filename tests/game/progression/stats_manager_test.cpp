// Round statistics: how each statistic counts, bests, rounds per character,
// milestone ladders and the bonus cards, achievements, and the tuning file.
#include <gtest/gtest.h>

#include "engine/res/resources.h"
#include "game/progression/progression_tuning.h"
#include "game/progression/stat_milestones.h"
#include "game/services/save_keys.h"
#include "tests/game/progression/progression_fixture.h"

namespace popfall {
namespace {

using StatsManagerTest = testing::ProgressionFixture;

// Gives each statistic the same thresholds, with rewards counting up from 100, so a reward tells
// which rung was paid: in {10, 20, 30, 40, 50} the rung 40 pays 103. The rungs carry STAT_COUNT as
// their type, so a real type seen in a result was put there by the manager.
StatCollections Ladders(std::initializer_list<std::int32_t> thresholds) {
  StatCollections collections = DefaultStatCollections();
  for (StatCollection& c : collections) {
    c.statMilestone.clear();
    std::int32_t reward = 100;
    for (std::int32_t t : thresholds) c.statMilestone.push_back({StatTypes::STAT_COUNT, t, reward++});
  }
  return collections;
}

// Dropped bubbles and close calls count updates and ignore the value passed, so 1000 and -1
// together make 2. The highest combo keeps the largest value, so the later 4 doesn't replace 9.
TEST_F(StatsManagerTest, EachStatisticCountsItsOwnWay) {
  stats->ResetStats();
  stats->UpdateStat(StatTypes::BubblesDropped, 1000);
  stats->UpdateStat(StatTypes::BubblesDropped, -1);
  stats->UpdateStat(StatTypes::CloseCall, 50);
  stats->UpdateStat(StatTypes::HighestCombo, 9);
  stats->UpdateStat(StatTypes::HighestCombo, 4);
  stats->UpdateStat(StatTypes::LargestPop, 7);
  stats->UpdateStat(StatTypes::WallBounce, 2);
  // STAT_COUNT is the end marker, not a statistic. Updating it must change nothing, its value
  // reads 0, and it has no collection.
  stats->UpdateStat(StatTypes::STAT_COUNT, 99);
  EXPECT_EQ(stats->GetStatValue(StatTypes::BubblesDropped), 2);
  EXPECT_EQ(stats->GetStatValue(StatTypes::CloseCall), 1);
  EXPECT_EQ(stats->GetStatValue(StatTypes::HighestCombo), 9);
  EXPECT_EQ(stats->GetStatValue(StatTypes::LargestPop), 7);
  EXPECT_EQ(stats->GetStatValue(StatTypes::WallBounce), 2);
  EXPECT_EQ(stats->GetStatValue(StatTypes::STAT_COUNT), 0);
  EXPECT_EQ(stats->GetStatCollection(StatTypes::STAT_COUNT), nullptr);
  // The start of a new round clears the values, or an old combo would count for the next round.
  stats->ResetStats();
  EXPECT_EQ(stats->GetStatValue(StatTypes::HighestCombo), 0);
}

TEST_F(StatsManagerTest, BestIsStoredOnlyWhenBeaten) {
  // Written under the literal key, so a renamed key, which would lose the players' bests, shows up
  // here.
  SaveHandler::SetInt("Stats_HighestCombo", 12);
  // Equal to the stored best, so the first SaveStats has nothing to raise. Only 13 beats it.
  stats->UpdateStat(StatTypes::HighestCombo, 12);
  stats->SaveStats();
  EXPECT_EQ(stats->GetStatValueHighest(StatTypes::HighestCombo), 12);
  stats->UpdateStat(StatTypes::HighestCombo, 13);
  stats->UpdateStat(StatTypes::LargestPop, 3);
  stats->SaveStats();
  EXPECT_EQ(stats->GetStatValueHighest(StatTypes::HighestCombo), 13);
  EXPECT_EQ(SaveHandler::GetInt("Stats_LargestPop", 0), 3);
  EXPECT_FALSE(SaveHandler::HasKey("Stats_WallBounce")) << "a round value of 0 never beats the absent best";
}

// ResetStats doubles as the start of a round and adds one for the current character, so each call
// here stands for a round played.
TEST_F(StatsManagerTest, RoundsPerCharacterAndTheMostUsedOne) {
  // With no rounds counted there is no favourite, and NONE is returned rather than the first
  // character.
  EXPECT_EQ(StatsManager::GetMostUsedCharacter(), Characters::NONE);
  // Nyxa plays first although Mireth has the lower index. With two rounds each, the tie must not
  // go to whoever played first.
  character = Characters::Nyxa;
  stats->ResetStats();
  stats->ResetStats();
  character = Characters::Mireth;
  stats->ResetStats();
  stats->ResetStats();
  EXPECT_EQ(SaveHandler::GetInt("Stats_MostUsedCharacterNyxa", 0), 2);
  EXPECT_EQ(StatsManager::GetMostUsedCharacter(), Characters::Mireth) << "the lowest index wins a tie";
}

// The index points at the rung still ahead, so 10 gives 1 and not 0. At and above the last
// threshold it stays at 4, as there is no further rung: 50 and 60 give the same.
TEST(StatMilestones, IndexIsTheFirstRungAboveTheValue) {
  // Each statistic has the same ladder here, so taking the first is enough.
  const StatCollection ladder = Ladders({10, 20, 30, 40, 50})[0];
  struct Case {
    std::int32_t value, index;
  };
  const Case cases[] = {{0, 0}, {5, 0}, {10, 1}, {35, 3}, {49, 4}, {50, 4}, {60, 4}};
  for (const Case& c : cases) EXPECT_EQ(ladder.GetMilestoneIndex(c.value), c.index) << c.value;
}

TEST_F(StatsManagerTest, ReachedMilestonesAreAtMostThreeHighestFirst) {
  stats->SetCollections(Ladders({10, 20, 30, 40, 50}));
  // Run again because the rig called Init with the default ladders, before these were set.
  stats->Init();
  // Index 4 for four statistics, index 3 for the fifth.
  stats->UpdateStat(StatTypes::HighestCombo, 60);
  // This statistic counts calls, so 45 updates are needed for a value of 45. The value -1 is
  // ignored.
  for (int i = 0; i < 45; ++i) stats->UpdateStat(StatTypes::BubblesDropped, -1);
  // Exactly on the rung of 40, so the first one above is 50 and the index is 4.
  stats->UpdateStat(StatTypes::LargestPop, 40);
  // 35 close calls give index 3, the lowest of the five, so this one must not make the list.
  for (int i = 0; i < 35; ++i) stats->UpdateStat(StatTypes::CloseCall, -1);
  stats->UpdateStat(StatTypes::WallBounce, 45);
  const std::vector<StatMilestone> reached = stats->GetReachedMilestones();
  // Asserted first, as the next lines index three entries.
  ASSERT_EQ(reached.size(), 3u);
  // All four candidates stand at index 4, and the tie goes by the order of the statistics. That
  // leaves out WallBounce, although its 45 equals the count of dropped bubbles.
  EXPECT_EQ(reached[0].statType, StatTypes::HighestCombo);
  EXPECT_EQ(reached[1].statType, StatTypes::BubblesDropped);
  EXPECT_EQ(reached[2].statType, StatTypes::LargestPop);
  for (const StatMilestone& m : reached) EXPECT_EQ(m.milestone, 50);
  // The rung of 50 is the fifth and pays 104, so three of them are worth 312.
  EXPECT_EQ(stats->GetReachedMilestonesWorth(), 3 * 104);
}

TEST_F(StatsManagerTest, SeveralRungsCrossedInOneRoundPayOnlyTheHighest) {
  stats->SetCollections(Ladders({10, 20, 30, 40, 50}));
  stats->Init();
  // The first rung above 35 is 40, so that entry is returned and pays 103. The rewards of the
  // rungs below it are not added.
  stats->UpdateStat(StatTypes::LargestPop, 35);  // crossed 10, 20 and 30 at once
  // Index 0 means no rung has been passed, so this statistic is left out rather than paid 100.
  stats->UpdateStat(StatTypes::HighestCombo, 5);  // below the first rung: nothing
  const std::vector<StatMilestone> reached = stats->GetReachedMilestones();
  ASSERT_EQ(reached.size(), 1u);
  EXPECT_EQ(reached[0].statType, StatTypes::LargestPop);
  EXPECT_EQ(reached[0].milestone, 40);
  EXPECT_EQ(stats->GetReachedMilestonesWorth(), 103);
}

TEST_F(StatsManagerTest, AchievementThresholds) {
  struct Case {
    StatTypes stat;
    std::int32_t value;
    std::vector<Achievements> unlocked;
  };
  // One jump to 120 unlocks only the achievement for 100, not the one for 50 below it, and a pop
  // of 50 likewise skips the one for 30. The drops further down arrive one at a time and so unlock
  // both of theirs.
  const Case cases[] = {
      {StatTypes::HighestCombo, 49, {}},
      {StatTypes::HighestCombo, 50, {Achievements::Combo50x}},
      {StatTypes::HighestCombo, 120, {Achievements::Combo100x}},
      {StatTypes::LargestPop, 30, {Achievements::Match30x}},
      {StatTypes::LargestPop, 50, {Achievements::Match50x}},
      {StatTypes::WallBounce, 5, {Achievements::WallBounce5x}},
  };
  for (const Case& c : cases) {
    // Unlocked achievements live in the save cache, so without this reset one row's unlock would
    // appear in the next.
    SaveHandler::ResetForTests();
    // The highest combo only grows within a round, so the 120 of one row would hide a smaller
    // value after it.
    stats->ResetStats();
    stats->UpdateStat(c.stat, c.value);
    std::vector<Achievements> unlocked;
    // Goes through all achievements, so an unwanted unlock fails the row as well as a missing one.
    for (const auto& entry : EnumNames<Achievements>::Entries())
      if (gameCenter->Service().IsAchievementUnlocked(entry.value)) unlocked.push_back(entry.value);
    EXPECT_EQ(unlocked, c.unlocked) << ToString(c.stat) << " " << c.value;
  }
  SaveHandler::ResetForTests();
  stats->ResetStats();
  // Counts up to 75 one by one, so the thresholds at 50 and 75 are each met exactly.
  for (int i = 0; i < 75; ++i) stats->UpdateStat(StatTypes::BubblesDropped, -1);
  EXPECT_TRUE(gameCenter->Service().IsAchievementUnlocked(Achievements::Drop50x)) << "reached on the way";
  EXPECT_TRUE(gameCenter->Service().IsAchievementUnlocked(Achievements::Drop75x));
}

TEST(StatMilestones, TuningFileFaults) {
  const std::string good = R"({
  "HighestCombo": [{"milestone": 1, "pointReward": 1}, {"milestone": 2, "pointReward": 2}],
  "BubblesDropped": [{"milestone": 1, "pointReward": 1}, {"milestone": 2, "pointReward": 2}],
  "LargestPop": [{"milestone": 1, "pointReward": 1}, {"milestone": 2, "pointReward": 2}],
  "CloseCall": [{"milestone": 1, "pointReward": 1}, {"milestone": 2, "pointReward": 2}],
  "WallBounce": [{"milestone": 1, "pointReward": 1}, {"milestone": 2, "pointReward": 2}]
})";
  // Shows that the undamaged text is accepted, so each failure below comes from its one change.
  // Index 4 is WallBounce and index 1 its second rung.
  EXPECT_EQ(ParseStatMilestones(good, "m.json", 2)[4].statMilestone[1].pointReward, 2);
  // Damages a copy at the first place where from occurs. The text must contain it: otherwise find
  // returns npos and replace throws out_of_range.
  auto replace = [&](const std::string& from, const std::string& to) {
    std::string text = good;
    text.replace(text.find(from), from.size(), to);
    return text;
  };
  struct Case {
    std::string text;
    const char* fault;
  };
  const Case cases[] = {
      {replace("\"CloseCall\"", "\"CloseCalls\""), "m.json:5: column CloseCalls: expected only the statistics"},
      {replace("{\"milestone\": 2, \"pointReward\": 2}]\n}", "{\"milestone\": 1, \"pointReward\": 2}]\n}"),
       "m.json:6: column WallBounce[1].milestone: expected a threshold above"},
      {replace("{\"milestone\": 2, \"pointReward\": 2}],\n  \"LargestPop\"", "{\"milestone\": 2, \"pointReward\": 1}],\n  \"LargestPop\""),
       "column BubblesDropped[1].pointReward: expected a reward above"},
      {replace(", {\"milestone\": 2, \"pointReward\": 2}]", "]"), "column HighestCombo: expected a list of 2"},
      {replace("\"milestone\": 1,", "\"milestone\": \"1\","), "expected a whole number"},
      {replace(",\n  \"WallBounce\": [{\"milestone\": 1, \"pointReward\": 1}, {\"milestone\": 2, \"pointReward\": 2}]", ""),
       "column WallBounce: expected a ladder for the statistic WallBounce"},
      {good.substr(0, 40), "m.json:2: expected a JSON document"},
  };
  for (const Case& c : cases) {
    try {
      ParseStatMilestones(c.text, "m.json", 2);
      // Runs only if the damaged text was accepted. ADD_FAILURE lets the loop go on to the other
      // rows.
      ADD_FAILURE() << "accepted: " << c.fault;
    } catch (const DataError& fault) {
      // Checks a part of the message, so a row may leave out the file name and line when only the
      // column matters.
      EXPECT_NE(std::string(fault.what()).find(c.fault), std::string::npos) << fault.what();
    }
  }
}

}  // namespace
}  // namespace popfall

namespace popfall {
namespace {

// The shipped tuning files parse and hold the values the code falls back to,
// so a missing file and the shipped one play the same game.
TEST(ProgressionTuning, ShippedFilesMatchTheBuiltInValues) {
  // Reads the files from the source tree through a path fixed at build time, so the test doesn't
  // depend on the directory it is started from.
  engine::Resources resources;
  resources.SetRoot(POPFALL_SOURCE_RESOURCES);
  const StatCollections shipped = LoadStatMilestones(resources);
  const StatCollections builtIn = DefaultStatCollections();
  for (std::size_t s = 0; s < STAT_COUNT; ++s) {
    // Asserted before the inner loop, which indexes the built-in ladder by the length of the
    // shipped one. A longer file would otherwise read past its end.
    ASSERT_EQ(shipped[s].statMilestone.size(), static_cast<std::size_t>(StatsManager::MILESTONES_PER_STAT));
    for (std::size_t i = 0; i < shipped[s].statMilestone.size(); ++i) {
      EXPECT_EQ(shipped[s].statMilestone[i].milestone, builtIn[s].statMilestone[i].milestone);
      EXPECT_EQ(shipped[s].statMilestone[i].pointReward, builtIn[s].statMilestone[i].pointReward);
    }
  }
  // Of the score tuning only the rank thresholds are compared, so a change to another shipped
  // value, such as the points per bubble, isn't noticed here.
  EXPECT_EQ(LoadScoreTuning(resources).rankRequirements, ScoreRanking::DefaultRequirements());
}

}  // namespace
}  // namespace popfall
