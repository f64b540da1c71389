// The difficulty-set table: score thresholds with the round's drop, infection and glitch intervals.
#pragma once

#include <string_view>
#include <vector>

#include "game/core/data_error.h"

namespace popfall {

// One row of "CSVs/DifficultySets". It applies to scores up to and including
// `score`; the last row applies beyond.
struct DifficultySet {
  enum class CSVCols { Score = 0, Movement = 1, Infection = 2, Glitch = 3 };
  static constexpr int COLUMN_COUNT = 4;

  int score = 0;
  float movement = 0;   // seconds between grid drops
  float infection = 0;  // seconds between virus spreads
  float glitch = 0;     // seconds between glitch colour changes
  int line = 0;         // the table line it came from (the header is line 1)
};

// The rows of a table text in table order; a row whose first cell is empty is
// skipped. A table with no row, a row of fewer than four cells, a cell that does
// not parse, an interval that is not above 0 or a score not above the row
// before it throws a DataError naming the
// resource, the line and the column: a 0 interval would divide the drop
// progress by zero or fire a special-bubble timer every frame.
std::vector<DifficultySet> ReadDifficultySets(std::string_view text, std::string_view resource);

// Every fault of a table for the data validator: the first fault of a row that
// does not read, or every score that does not rise (ReadDifficultySets refuses
// the table on the first).
std::vector<DataError> CheckDifficultySets(std::string_view text, std::string_view resource);

// The first row whose score is at least `score`, else the last; null for an empty list.
const DifficultySet* ChooseDifficultySet(const std::vector<DifficultySet>& sets, int score);

}  // namespace popfall
