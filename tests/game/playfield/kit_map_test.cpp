// Kit parsing, broken kits, the colour shuffle, stacking, the colour pool and the turn limit.
#include <algorithm>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/time/random.h"
#include "game/playfield/kit_parser.h"
#include "game/playfield/level_data.h"

namespace popfall {
namespace {

// Follows a kit from its text to the map a round plays. The parser tests separate faults, which
// reject the whole kit, from stray numbers, which empty one cell and let it load. The LevelData
// tests then load kits through a source function, shuffle their colours, stack one map above
// another, and draw the colour pool from the result. Maps are flat arrays of 11 cells a row, so
// index 11 * row + column recurs throughout. This helper repeats one row to build kits of a given
// height.
std::string Rows(int count, const std::string& row) {
  std::string text;
  for (int i = 0; i < count; ++i) text += row + "\n";
  return text;
}

TEST(KitParser, ReadsRowsSkippingHeadersAndToleratingCarriageReturns) {
  KitParse parse = ParseKit("MODE 0\n3 0 1 1\r\nLIMIT 30\n\n0 2 2 7 8 9 10 11 0 0\n", "Kits/Sample");
  ASSERT_TRUE(parse.ok()) << parse.faults.front().what();
  // The MODE, LIMIT and empty lines use up no map row, so the second data line starts at index 11.
  EXPECT_EQ(parse.dataLines, 2);
  EXPECT_EQ(parse.map[0], 3);
  EXPECT_EQ(parse.map[3], 1);
  EXPECT_EQ(parse.map[11 + 2], 2);
  EXPECT_EQ(parse.map[11 + 7], 11);
  EXPECT_EQ(parse.map[4], 0) << "cells not given stay empty";
  // Each plain colour is listed once, in the order first met: 3, 1, 2. The values 7 to 11 add
  // nothing.
  EXPECT_EQ(parse.colors, (std::vector<BallColors>{BallColors::Green, BallColors::Red, BallColors::Yellow}));
}

TEST(KitParser, BrokenKitsAreFaultsAtTheirLine) {
  struct Case {
    const char* what;
    std::string text;
    int line;
    const char* message;
  };
  const Case cases[] = {
      {"twelfth number", "MODE 0\n1 2 3 4 5 6 1 2 3 4 5 6\n", 2, "more than 11 numbers"},
      {"71st data line", "SIZE 11 71\n" + Rows(71, "1 1 1"), 72, "more than 70 rows"},
      {"not a number", "1 1\n1 x 1\n", 2, "'x'"},
      {"white space only", "1 1\n   \n1 1\n", 2, "only white space"},
      {"cut short of its SIZE", "SIZE 11 6\n" + Rows(3, "1 2 3"), 1, "SIZE gives 6 rows but the kit has 3"},
      {"padded past its SIZE", "SIZE 11 1\n" + Rows(2, "1 2 3"), 1, "SIZE gives 1 rows but the kit has 2"},
      {"SIZE without rows", "SIZE 11\n1 1\n", 1, "SIZE expects columns"},
      {"SIZE wider than the grid", "SIZE 12 1\n1 1\n", 1, "SIZE expects columns"},
      {"no bubble at all", "0 0 0\n0 0\n", 0, "no plain colour"},
      {"only special bubbles", "8 9 10\n", 0, "no plain colour"},
      {"an empty file", "", 0, "no plain colour"},
  };
  for (const Case& c : cases) {
    KitParse parse = ParseKit(c.text, "Kits/Broken");
    // Exactly one fault is expected, so a single defect must not set off follow-up reports.
    ASSERT_EQ(parse.faults.size(), 1u) << c.what;
    EXPECT_EQ(parse.faults[0].Line(), c.line) << c.what;
    EXPECT_NE(parse.faults[0].Message().find(c.message), std::string::npos) << c.what << ": " << parse.faults[0].what();
    EXPECT_EQ(parse.faults[0].Resource(), "Kits/Broken");
  }
  // A twelfth number never spills into the next row.
  KitParse spill = ParseKit("1 1 1 1 1 1 1 1 1 1 1 5\n", "Kits/Spill");
  // Index 11 is the first cell of row 1, where the 5 would land if numbers were simply written one
  // after another.
  EXPECT_EQ(spill.map[11], 0);
}

// One stray number costs its cell, not the kit: the numbers after it keep their columns.
TEST(KitParser, AStrayNumberEmptiesItsCellAndTheKitPlays) {
  struct Case {
    const char* what;
    std::string text;
    int line;
    int cell;  // the emptied cell
    const char* message;
  };
  // Cells are flat indexes: 12 is row 1, column 1, and 21 is row 1, column 10, the odd row's cell
  // beyond the wall.
  const Case cases[] = {
      {"value above 11", "1 12 3\n", 1, 1, "value 12"},
      {"negative value", "0 0\n1 -3 3\n", 2, 12, "value -3"},
      {"bubble outside the wall", "1 1 1\n1 1 1 1 1 1 1 1 1 1 4\n", 2, 21, "outside the wall"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    KitParse parse = ParseKit(c.text, "Kits/Stray");
    EXPECT_TRUE(parse.ok());
    ASSERT_EQ(parse.emptied.size(), 1u);
    EXPECT_EQ(parse.emptied[0].Line(), c.line);
    EXPECT_EQ(parse.emptied[0].Resource(), "Kits/Stray");
    EXPECT_NE(parse.emptied[0].Message().find(c.message), std::string::npos) << parse.emptied[0].what();
    EXPECT_EQ(parse.map[c.cell], 0);
    EXPECT_EQ(parse.map[c.cell - 1], 1) << "the number before keeps its cell";
  }
  KitParse after = ParseKit("1 12 3\n", "Kits/Stray");
  EXPECT_EQ(after.map[2], 3) << "the number after keeps its column";
}

class LevelMapTest : public ::testing::Test {
 protected:
  LevelData level;
  // Stands in for the resource files. The lambda holds its own copy of the texts, so it may
  // outlive the argument, and a name not in the table returns nullopt, as a missing kit does.
  static LevelData::TextSource Texts(std::map<std::string, std::string> texts) {
    return [texts](std::string_view kit) -> std::optional<std::string> {
      auto it = texts.find(std::string(kit));
      if (it == texts.end()) return std::nullopt;
      return it->second;
    };
  }
  // Writes only the values given; the rest of the row keeps what it held. Clear the map first
  // where old cells would matter.
  static void SetRow(LevelMap& map, int row, std::vector<int> values) {
    for (size_t c = 0; c < values.size(); ++c) map[row * 11 + c] = values[c];
  }
  static std::vector<int> Row(const LevelMap& map, int row) {
    return {map.begin() + row * 11, map.begin() + row * 11 + 11};
  }
};

TEST_F(LevelMapTest, BrokenOrMissingKitIsLoggedAndSkipped) {
  engine::LogCapture log;
  engine::Random random(1);
  auto source = Texts({{"Kits/Good", "1 2 3\n"}, {"Kits/Bad", "1 2\n1 1 1 1 1 1 1 1 1 1 1 1\n"}});
  EXPECT_TRUE(level.ProcessGameDataFromString("Kits/Good", source, random, false));
  // A copy, because the later loads work on the same level.map and a reference would compare the
  // map with itself.
  const LevelMap good = level.map;
  EXPECT_FALSE(level.ProcessGameDataFromString("Kits/Bad", source, random, false));
  EXPECT_FALSE(level.ProcessGameDataFromString("Kits/Missing", source, random, false));
  EXPECT_EQ(level.map, good) << "a kit that does not load leaves the map alone";
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Kits/Bad:2: "));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Kit 'Kits/Missing'"));
}

TEST_F(LevelMapTest, AKitWithAStrayNumberLoadsAndSaysWhere) {
  engine::LogCapture log;
  engine::Random random(1);
  EXPECT_TRUE(level.ProcessGameDataFromString("Kits/Stray", Texts({{"Kits/Stray", "1 2 3\n2 99 1\n"}}), random,
                                                   false));
  EXPECT_EQ(level.map[11 + 1], 0);
  EXPECT_EQ(level.map[11 + 2], 1);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Kits/Stray:2: "));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "value 99"));
}

TEST_F(LevelMapTest, ShuffleIsAPermutationThatKeepsSpecials) {
  LevelMap source{};
  const int values[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 1, 4};
  std::copy(std::begin(values), std::end(values), source.begin());
  for (uint64_t seed = 1; seed <= 20; ++seed) {
    engine::Random random(seed);
    LevelData::ColorPermutation permutation = LevelData::DrawColorPermutation(random);
    std::set<BallColors> distinct(permutation.begin(), permutation.end());
    // The set is sorted and free of duplicates. Six entries running from Red to Pink mean that no
    // two colours were merged and none came from outside the plain ones.
    ASSERT_EQ(distinct.size(), 6u);
    EXPECT_EQ(*distinct.begin(), BallColors::Red);
    EXPECT_EQ(*distinct.rbegin(), BallColors::Pink);
    LevelMap shuffled = LevelData::ShuffleColors(source, permutation);
    for (int i : {0, 7, 8, 9, 10, 11}) EXPECT_EQ(shuffled[i], source[i]) << "value " << source[i] << " is not a colour";
    EXPECT_EQ(shuffled[12], shuffled[1]) << "cells sharing a colour still share one";
    EXPECT_EQ(shuffled[13], shuffled[4]);
  }
}

TEST_F(LevelMapTest, StackingKeepsParityAndClosesTheSeam) {
  LevelMap previous{};
  SetRow(previous, 0, {0, 0, 3, 0, 0, 5, 0, 0, 0, 0, 0});
  SetRow(previous, 1, {4, 4});
  previous[0] = 0;

  // Two-row kit: the previous map starts at row 2, whose gaps between its outer bubbles fill.
  level.map.fill(0);
  SetRow(level.map, 0, {1, 1, 1});
  SetRow(level.map, 1, {2, 2});
  // Two rows is even, so the previous row 0 lands on row 2. Between its 3 in column 2 and its 5 in
  // column 5, column 3 takes the 3 and column 4 the 5. Columns outside that pair stay empty.
  EXPECT_EQ(level.AddToEndOfLevel(previous), 2);
  EXPECT_EQ(Row(level.map, 2), (std::vector<int>{0, 0, 3, 3, 5, 5, 0, 0, 0, 0, 0}));
  EXPECT_EQ(Row(level.map, 3), (std::vector<int>{4, 4, 0, 0, 0, 0, 0, 0, 0, 0, 0}));

  // Three-row kit (odd): start 22, the previous row 0 is laid over the kit's row 2, non-zero winning.
  level.map.fill(0);
  SetRow(level.map, 0, {1});
  SetRow(level.map, 1, {1});
  SetRow(level.map, 2, {6, 6, 0, 6, 6, 6, 6, 6, 6, 6, 6});
  // The previous row 0 has to land on an even row or its bubbles would shift sideways, so it
  // starts at row 2 and not 3. Its 3 fills the kit's gap in column 2, its 5 replaces a 6, and its
  // zeros let the kit's sixes show. The return value is the kit's own row count, not the row where
  // the previous map starts.
  EXPECT_EQ(level.AddToEndOfLevel(previous), 3);
  EXPECT_EQ(Row(level.map, 2), (std::vector<int>{6, 6, 3, 6, 6, 5, 6, 6, 6, 6, 6}));
  EXPECT_EQ(Row(level.map, 3)[0], 4);

  // An empty kit leaves the previous content at the top, but cell 0 is never written from it.
  previous[0] = 2;
  level.map.fill(0);
  EXPECT_EQ(level.AddToEndOfLevel(previous), 0);
  EXPECT_EQ(level.map[0], 0);
  EXPECT_EQ(level.map[11], 4);

  // A full 70-row kit has no room below it: nothing is written past the map.
  level.map.fill(1);
  // The previous map would start at row 70, index 770, one past the last cell of a 70-row map.
  EXPECT_EQ(level.AddToEndOfLevel(previous), 70);
}

TEST_F(LevelMapTest, ColourPoolComesFromTheRowsAboveTheLowest) {
  SetRow(level.map, 0, {1, 1, 1});
  level.UpdateColors(BallColors::NONE);
  EXPECT_TRUE(level.colorsDict.empty()) << "one row: the pool stays empty";

  SetRow(level.map, 0, {6, 6});  // row 0 is beyond the three rows above the lowest
  SetRow(level.map, 1, {2, 2, 8});
  SetRow(level.map, 2, {3});
  SetRow(level.map, 3, {2, 7});
  SetRow(level.map, 4, {5, 5, 5});  // the lowest row is not scanned
  level.UpdateColors(BallColors::Green);
  // Rows 1 to 3 are scanned. Row 1 gives two Yellows and row 3 one; the 3 in row 2 is Green, the
  // colour passed in, and is left out, as are the specials 8 and 7. Repeats stay in the pool, so a
  // colour's share follows its number of bubbles.
  EXPECT_EQ(level.colorsDict, (std::vector<BallColors>{BallColors::Yellow, BallColors::Yellow, BallColors::Yellow}));
}

TEST_F(LevelMapTest, TurnLimitAndMapAccessStayInRange) {
  level.SetLimitAmount(-1);
  EXPECT_EQ(level.limitAmount, 0);
  EXPECT_EQ(level.LimitAmount(), LevelData::ENDLESS_LIMIT) << "no challenge round";
  // The write must be dropped and the read answer 0, since this index lies past the end of the map
  // array. MeshEmpty then shows that the 4 landed in no other cell.
  level.SetBall(grid::MAP_SIZE + 3, 4);  // the spare row 70 has no map entries
  EXPECT_EQ(level.GetBallValue(grid::MAP_SIZE + 3), 0);
  EXPECT_TRUE(level.MeshEmpty());
}

}  // namespace
}  // namespace popfall
