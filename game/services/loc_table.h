// The localised string table: one entry per non-blank line, numbered from 1,
// each with a key for the table's editors and one text per language.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace popfall {

// The texts of one line, indexed by Languages value (0 = English ... 12 = Arabic).
struct LanguageStrings {
  std::string key;  // the editors' key cell; the game addresses lines by number
  std::vector<std::string> strings;
};

// One non-blank line of the table text, split as the reader splits it.
struct LocLine {
  int fileLine = 0;    // 1-based line of the file
  int pieceIndex = 0;  // 0-based, as the reader's messages count lines
  std::string text;
  std::string key;                 // up to the first tab; empty when the line has no tab
  std::vector<std::string> cells;  // after the key; the whole line is one cell when it has no tab
};

// The non-blank lines in file order, entry k - 1 being line number k. CR LF
// counts as LF; a line that is empty or white space only is blank, except a
// line of exactly one space, which is an entry (and fails for its columns).
std::vector<LocLine> SplitLocTable(std::string_view text);

// Reads the table. A line with fewer than one text per language fails (DataError) with
// "Error parsing 'Loc_Strings.csv': Incorrect number of columns (has <n>, expected 13): '<line>'",
// the line cut to an excerpt and placed at its file line of `resourceName`.
std::vector<LanguageStrings> ParseLanguageStrings(std::string_view text, std::string_view resourceName);

}  // namespace popfall
