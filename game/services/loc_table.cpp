// Splitting and reading the localised string table.
#include "game/services/loc_table.h"

#include "game/core/ascii.h"
#include "game/core/data_error.h"
#include "game/core/helpers.h"
#include "game/services/loc_languages.h"

namespace popfall {

namespace {

// Turns the text of the string table into numbered entries with one string per language.
// SplitLocTable normalises line ends, drops blank lines and cuts the rest into a key and cells;
// ParseLanguageStrings then checks the cell count and moves the strings out. An entry's position
// in the result is what the game addresses, so a change in what counts as blank renumbers every
// later line.
bool IsBlank(std::string_view piece) {
  if (piece == " ") return false;
  for (char c : piece)
    if (!ascii::IsSpace(c)) return false;
  return true;
}

// Drops a CR only when an LF follows; a lone CR stays in the text.
std::string WithoutCrLf(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i)
    if (!(text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')) out += text[i];
  return out;
}

}  // namespace

std::vector<LocLine> SplitLocTable(std::string_view text) {
  const std::string normalised = WithoutCrLf(text);
  // The pieces are views into normalised, so it must outlive them; each LocLine takes copies.
  std::vector<std::string_view> pieces = Helpers::SplitCell(normalised, '\n');
  std::vector<LocLine> lines;
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    std::string_view piece = pieces[i];
    if (IsBlank(piece)) continue;
    LocLine line;
    line.fileLine = static_cast<int>(i) + 1;
    line.pieceIndex = static_cast<int>(i);
    line.text = std::string(piece);
    std::size_t tab = piece.find('\t');
    std::string_view rest = piece;
    if (tab != std::string_view::npos) {
      line.key = std::string(piece.substr(0, tab));
      rest = piece.substr(tab + 1);
    }
    for (std::string_view cell : Helpers::SplitCell(rest, '\t')) line.cells.emplace_back(cell);
    lines.push_back(std::move(line));
  }
  return lines;
}

std::vector<LanguageStrings> ParseLanguageStrings(std::string_view text, std::string_view resourceName) {
  std::vector<LanguageStrings> entries;
  for (LocLine& line : SplitLocTable(text)) {
    if (line.cells.size() < static_cast<std::size_t>(LANGUAGE_COUNT)) {
      // One line number (the file's, in the place) and a bounded excerpt, not the whole line.
      throw DataError("Error parsing 'Loc_Strings.csv': Incorrect number of columns (has " +
                      std::to_string(line.cells.size()) + ", expected " + std::to_string(LANGUAGE_COUNT) + "): '" +
                      Excerpt(line.text) + "'")
          .At(resourceName, line.fileLine, "");
    }
    // Leaves exactly LANGUAGE_COUNT strings, so any Languages value is a valid index.
    line.cells.resize(LANGUAGE_COUNT);  // further cells are notes for the editors
    entries.push_back(LanguageStrings{std::move(line.key), std::move(line.cells)});
  }
  return entries;
}

}  // namespace popfall
