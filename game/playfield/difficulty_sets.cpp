// Reading and choosing difficulty sets.
#include "game/playfield/difficulty_sets.h"

#include <string>

#include "game/core/data_error.h"
#include "game/core/extensions.h"
#include "game/core/helpers.h"

namespace popfall {
namespace {

// Indexed by cell position, so the order must match the cells ReadRows takes from a row. Error
// messages name the column from here.
constexpr const char* COLUMN_NAMES[DifficultySet::COLUMN_COUNT] = {"Score", "Movement", "Infection", "Glitch"};

float ReadInterval(const std::string& cell, std::string_view resource, int line, int column) {
  return Helpers::ParseCell(resource, line, COLUMN_NAMES[column], [&] {
    const float value = Extensions::ParseFloat(cell);
    // Written as a negated comparison so that NaN is refused too; value <= 0 would let it through.
    if (!(value > 0)) throw DataError("an interval must be above 0 seconds, not '" + Excerpt(cell) + "'");
    return value;
  });
}

// Rows after a higher score are never chosen: the first row that reaches a score
// wins, so a falling table plays its hardest row from the start.
std::vector<DataError> FallingRows(const std::vector<DifficultySet>& sets, std::string_view resource) {
  // Compares neighbours only, and equal scores count as a fault. Scores 100, 300, 200, 250 give
  // one fault, for 200, since 250 is above the 200 before it.
  std::vector<DataError> faults;
  for (size_t i = 1; i < sets.size(); ++i)
    if (sets[i].score <= sets[i - 1].score)
      faults.push_back(DataError("Score " + std::to_string(sets[i].score) + " is not above the row before it (" +
                                 std::to_string(sets[i - 1].score) + "): the rows must rise")
                           .At(resource, sets[i].line, COLUMN_NAMES[0]));
  return faults;
}

// Throws on the first row that does not read. Rising scores are left to FallingRows, so each
// caller decides whether to throw or list those faults.
std::vector<DifficultySet> ReadRows(std::string_view text, std::string_view resource) {
  std::vector<DifficultySet> sets;
  const std::vector<Helpers::TableRow> rows = Helpers::PopulateData(text, resource);
  for (size_t i = 0; i < rows.size(); ++i) {
    const Helpers::TableRow& row = rows[i];
    // Must come before the cell count test, or a blank row would be refused as too short.
    if (row.empty() || row[0].empty()) continue;
    // Taken from the index among all rows, skipped ones included, so the number still points at
    // the right line of the text.
    const int line = Helpers::RowLine(i);
    if (row.size() < static_cast<size_t>(DifficultySet::COLUMN_COUNT))
      throw DataError("row has " + std::to_string(row.size()) + " cells; expected " +
                      std::to_string(DifficultySet::COLUMN_COUNT))
          .At(resource, line, "");
    DifficultySet set;
    set.score = Helpers::ParseCell(resource, line, COLUMN_NAMES[0], [&] { return Extensions::ParseInt(row[0]); });
    set.movement = ReadInterval(row[1], resource, line, 1);
    set.infection = ReadInterval(row[2], resource, line, 2);
    set.glitch = ReadInterval(row[3], resource, line, 3);
    // Kept because skipped rows make an index in sets differ from the table row; FallingRows
    // reports this line.
    set.line = line;
    sets.push_back(set);
  }
  if (sets.empty()) throw DataError("There was no data in this CSV: " + std::string(resource)).At(resource, 0, "");
  return sets;
}

}  // namespace

std::vector<DifficultySet> ReadDifficultySets(std::string_view text, std::string_view resource) {
  std::vector<DifficultySet> sets = ReadRows(text, resource);
  if (std::vector<DataError> faults = FallingRows(sets, resource); !faults.empty()) throw faults.front();
  return sets;
}

std::vector<DataError> CheckDifficultySets(std::string_view text, std::string_view resource) {
  try {
    // ReadRows throws at its first fault, so the list holds either that single error or the
    // complete set of score faults.
    return FallingRows(ReadRows(text, resource), resource);
  } catch (const DataError& error) {
    return {error};
  }
}

// Relies on rising scores. With rows 100 and 300, a score of 100 picks the first, 101 the second,
// and 900 falls through to the last. The pointer refers into the caller's vector and is valid only
// while that vector is left unchanged.
const DifficultySet* ChooseDifficultySet(const std::vector<DifficultySet>& sets, int score) {
  if (sets.empty()) return nullptr;
  for (const DifficultySet& set : sets)
    if (set.score >= score) return &set;
  return &sets.back();
}

}  // namespace popfall
