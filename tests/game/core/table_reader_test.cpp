// The generic table reader: rows, cells, line endings and the empty table.
#include <gtest/gtest.h>

#include "game/core/helpers.h"

namespace popfall {
namespace {

using Rows = std::vector<Helpers::TableRow>;

// The text after the last line feed counts as a row even when it is empty, so the first input
// gives three rows: x, empty, z; then two empty cells from the lone tab; then one empty cell.
TEST(TableReader, SkipsTheHeaderAndKeepsEmptyCells) {
  EXPECT_EQ(Helpers::PopulateData("A\tB\tC\nx\t\tz\r\n\t\n", "T"),
            (Rows{{"x", "", "z"}, {"", ""}, {""}}));
  // Only trailing carriage returns go: one inside a cell is data.
  EXPECT_EQ(Helpers::PopulateData("H\na\rb\r\r", "T"), (Rows{{"a\rb"}}));
}

TEST(TableReader, AHeaderWithItsLineFeedIsOneRowOfOneEmptyCell) {
  EXPECT_EQ(Helpers::PopulateData("Character\tName\n", "T"), (Rows{{""}}));
}

TEST(TableReader, NoRowAtAllFailsNamingTheResource) {
  // Neither text has a line feed, so nothing follows the header and there is no row to return.
  for (const char* text : {"Character\tName", ""}) {
    try {
      Helpers::PopulateData(text, "CSVs/Characters");
      ADD_FAILURE() << "no failure for '" << text << "'";
    } catch (const DataError& fault) {
      EXPECT_EQ(fault.Message(), "There was no data in this CSV: CSVs/Characters");
    }
  }
}

TEST(TableReader, ACellFaultIsPlacedOnceAtTheInnermostCell) {
  try {
    // Both calls name the same resource and line, so only the column shows which one placed the
    // fault; the outer call must pass it on unchanged.
    Helpers::ParseCell("CSVs/T", 4, "Cost", [] {
      return Helpers::ParseCell("CSVs/T", 4, "Inner", [] { return Extensions::ParseInt("x"); });
    });
    ADD_FAILURE() << "no failure";
  } catch (const DataError& fault) {
    EXPECT_EQ(fault.Message(), "Could not parse 'x' into int.");
    EXPECT_EQ(fault.Line(), 4);
    EXPECT_EQ(fault.Column(), "Inner");
    EXPECT_STREQ(fault.what(), "CSVs/T:4: column Inner: Could not parse 'x' into int.");
  }
}

TEST(TableReader, ListCellsSplitAtBarsKeepingEmptyPieces) {
  // Three bars give four pieces, and no bar gives one.
  EXPECT_EQ(Helpers::SplitCell("10|20||"), (std::vector<std::string_view>{"10", "20", "", ""}));
  EXPECT_EQ(Helpers::SplitCell(""), (std::vector<std::string_view>{""}));
}

}  // namespace
}  // namespace popfall
