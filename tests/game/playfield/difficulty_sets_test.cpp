// Difficulty sets: the row a score selects, and tables refused at load with their place.
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "game/core/data_error.h"
#include "game/playfield/difficulty_sets.h"
#include "tests/game/playfield/endless_fixture.h"

namespace popfall {
namespace {

constexpr const char* HEADER = "Score\tMovement\tInfection\tGlitch\n";

TEST(DifficultySets, ScoreSelectsTheFirstRowThatReachesIt) {
  const std::vector<DifficultySet> ascending =
      ReadDifficultySets(std::string(HEADER) + "0\t10\t9\t8\n1000\t7\t6\t5\n5000\t4\t3\t2\n\n", "Sets");
  // Built by hand: the reader refuses a falling table (the falling rows below).
  const std::vector<DifficultySet> descending = {{5000, 10, 9, 8, 2}, {1000, 4, 3, 2, 3}};
  struct Case {
    const std::vector<DifficultySet>* sets;
    int score;
    float movement;
  };
  // The first row whose score is at least the asked one wins. 1000 still gets the 1000 row (7),
  // while 1001 passes it and gets the 5000 row (4). In the falling table 5000 already reaches 0,
  // so the first row is taken.
  const Case cases[] = {
      {&ascending, 0, 10},    {&ascending, 1000, 7}, {&ascending, 1001, 4},
      {&ascending, 99999, 4},  // beyond the last row: the last row
      {&descending, 0, 10},   {&descending, 5000, 10}, {&descending, 5001, 4},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ChooseDifficultySet(*c.sets, c.score)->movement, c.movement) << "score " << c.score;
  // With no rows there is no last row to fall back on, so the result is null and a caller must
  // check it.
  EXPECT_EQ(ChooseDifficultySet({}, 0), nullptr);
}

TEST(DifficultySets, BrokenTablesAreRefusedWithTheirPlace) {
  struct Case {
    const char* what;
    std::string body;
    int line;
    const char* column;
  };
  const Case cases[] = {
      {"only a blank line", "\n", 0, ""},
      {"a short row", "0\t10\n", 2, ""},
      {"an empty interval", "0\t10\t9\t8\n100\t\t9\t8\n", 3, "Movement"},
      {"a zero interval", "0\t10\t0\t8\n", 2, "Infection"},
      {"a negative interval", "0\t10\t9\t-1\n", 2, "Glitch"},
      {"a score that is no number", "lots\t10\t9\t8\n", 2, "Score"},
      {"scores in falling order", "5000\t10\t9\t8\n1000\t4\t3\t2\n", 3, "Score"},
      {"a repeated score", "0\t10\t9\t8\n0\t4\t3\t2\n", 3, "Score"},
  };
  for (const Case& c : cases) {
    try {
      ReadDifficultySets(std::string(HEADER) + c.body, "CSVs/DifficultySets");
      ADD_FAILURE() << c.what << ": accepted";
    } catch (const DataError& error) {
      EXPECT_EQ(error.Resource(), "CSVs/DifficultySets") << c.what;
      EXPECT_EQ(error.Line(), c.line) << c.what;
      EXPECT_EQ(error.Column(), c.column) << c.what;
    }
  }
}

TEST(DifficultySets, CheckerNamesEveryRowThatDoesNotRise) {
  const std::vector<DataError> faults =
      CheckDifficultySets(std::string(HEADER) + "100\t9\t9\t9\n50\t8\t8\t8\n50\t7\t7\t7\n900\t6\t6\t6\n", "Sets");
  ASSERT_EQ(faults.size(), 2u);
  EXPECT_EQ(faults[0].Line(), 3);
  EXPECT_EQ(faults[1].Line(), 4);
  EXPECT_EQ(faults[0].Column(), "Score");
  EXPECT_EQ(CheckDifficultySets(std::string(HEADER) + "0\t0\t1\t1\n", "Sets").size(), 1u) << "load faults count too";
}

using DifficultyRound = EndlessTest;

TEST_F(DifficultyRound, RefusedTableLeavesTheRoundOneWorkingSet) {
  engine::LogCapture log;
  EXPECT_FALSE(kits_->ReadDifficultySets(std::string(HEADER) + "0\t0\t1\t1\n", "CSVs/DifficultySets"));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "CSVs/DifficultySets"));
  // One usable set must remain, because the round reads its current set afterwards.
  ASSERT_EQ(kits_->difficultySets.size(), 1u);
  EXPECT_GT(kits_->GetCurrentDifficultySet().movement, 0);
}

}  // namespace
}  // namespace popfall
