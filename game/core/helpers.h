// The generic table reader shared by the game's tab-separated tables, and the
// enumeration cell parser that names the enumeration's full type when it fails.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "game/core/data_error.h"
#include "game/core/extensions.h"

namespace popfall::Helpers {

using TableRow = std::vector<std::string>;

// Rows of a table text: lines split at LF, the first (the header) skipped,
// trailing CRs removed, cells split at tabs with empty cells kept. A blank line
// is a row of one empty cell. No row at all fails with
// "There was no data in this CSV: <resourceName>".
std::vector<TableRow> PopulateData(std::string_view text, std::string_view resourceName);

// The file line of data row `rowIndex`: the header is line 1.
constexpr int RowLine(std::size_t rowIndex) { return static_cast<int>(rowIndex) + 2; }

// Pieces of a list cell split at `separator`, empty pieces kept so that they fail to parse.
std::vector<std::string_view> SplitCell(std::string_view cell, char separator = '|');

// "Could not parse '<value>' into <outer+inner type name>"
template <NamedEnum T>
T ParseEnum(std::string_view value) {
  if (auto parsed = Extensions::TryParseEnum<T>(value)) return *parsed;
  throw DataError("Could not parse '" + Excerpt(value) + "' into " +
                  std::string(EnumNames<T>::FullTypeName()));
}

// Runs one cell's parse and places any fault it raises at that cell.
template <typename F>
auto ParseCell(std::string_view resource, int line, std::string_view column, F&& parse) -> decltype(parse()) {
  try {
    return parse();
  } catch (const DataError& fault) {
    throw fault.At(resource, line, column);
  }
}

}  // namespace popfall::Helpers
