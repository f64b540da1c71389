// The generic table reader.
#include "game/core/helpers.h"

namespace popfall::Helpers {

// Cuts a table's text into rows of cells with one splitter used twice, first at line feeds and
// then at tabs. The splitter returns views into the caller's text, valid only as long as that text
// lives; PopulateData copies them into strings, so its rows outlive it.
std::vector<std::string_view> SplitCell(std::string_view cell, char separator) {
  std::vector<std::string_view> pieces;
  std::size_t start = 0;
  while (true) {
    std::size_t end = cell.find(separator, start);
    pieces.push_back(cell.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
    // The last piece is added before this test, so there is always one piece more than there are
    // separators: "a||b" gives "a", "" and "b", and an empty cell gives one empty piece.
    if (end == std::string_view::npos) return pieces;
    start = end + 1;
  }
}

std::vector<TableRow> PopulateData(std::string_view text, std::string_view resourceName) {
  std::vector<std::string_view> lines = SplitCell(text, '\n');
  std::vector<TableRow> rows;
  for (std::size_t i = 1; i < lines.size(); ++i) {
    std::string_view line = lines[i];
    while (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    TableRow row;
    for (std::string_view cell : SplitCell(line, '\t')) row.emplace_back(cell);
    rows.push_back(std::move(row));
  }
  // Reached only when the text has no line feed at all. A header followed by a line feed already
  // yields one row with a single empty cell.
  if (rows.empty())
    throw DataError("There was no data in this CSV: " + std::string(resourceName)).At(resourceName, 0, "");
  return rows;
}

}  // namespace popfall::Helpers
