// Kit map parser.
#include "game/playfield/kit_parser.h"

#include <algorithm>
#include <charconv>
#include <optional>

namespace popfall {
namespace {

constexpr std::string_view HEADERS[] = {"MODE", "SIZE", "LIMIT", "COLOR", "STARS", "POWERUPS"};

// The carriage return counts as blank, so rows with Windows line endings parse the same. The
// newline is not listed because ParseKit has already split on it.
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; }

// The words are views into the line, so the kit text must outlive them.
std::vector<std::string_view> Words(std::string_view line) {
  std::vector<std::string_view> words;
  size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && IsBlank(line[i])) ++i;
    size_t start = i;
    while (i < line.size() && !IsBlank(line[i])) ++i;
    if (i > start) words.push_back(line.substr(start, i - start));
  }
  return words;
}

std::optional<int> WholeNumber(std::string_view word) {
  // std::from_chars does not accept a leading plus, so it is removed first.
  if (!word.empty() && word.front() == '+') word.remove_prefix(1);
  int value = 0;
  auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
  // The whole word must be used up: "12a" stops early and is refused, as is a number too large for
  // int. Negative numbers pass and are left to the caller's range check.
  if (error != std::errc() || end != word.data() + word.size() || word.empty()) return std::nullopt;
  return value;
}

struct LineReader {
  KitParse& out;
  std::string_view kitName;
  int sizeLine = 0;  // the SIZE header's line, 0 without one
  int sizeRows = 0;

  // Faults are collected rather than thrown, so one parse reports several. Emptied is the separate
  // list for cells that are left unset while the rest of the row is still read.
  void Fault(int line, std::string message) { out.faults.push_back(DataError(std::move(message)).At(kitName, line, "")); }
  void Emptied(int line, std::string message) {
    out.emptied.push_back(DataError(std::move(message)).At(kitName, line, ""));
  }

  // "SIZE columns rows": the rows it promises are checked once the text is read,
  // so a kit cut short in transfer is refused instead of played half.
  void Size(std::string_view line, int lineNumber) {
    const std::vector<std::string_view> words = Words(line);
    const std::optional<int> cols = words.size() == 3 ? WholeNumber(words[1]) : std::nullopt;
    const std::optional<int> rows = words.size() == 3 ? WholeNumber(words[2]) : std::nullopt;
    if (!cols || !rows || *cols < 1 || *cols > grid::MAX_COLS || *rows < 1) {
      Fault(lineNumber, "SIZE expects columns (1 to " + std::to_string(grid::MAX_COLS) + ") and rows, got '" +
                            Excerpt(line) + "'");
      return;
    }
    // Set only for a well-formed header. After a malformed one it keeps its earlier value, so a
    // lone bad SIZE line does not cause a second fault in Finish.
    sizeLine = lineNumber;
    sizeRows = *rows;
  }

  void Finish() {
    // With "SIZE 11 12" and ten data rows, the fault is reported at the SIZE line. The column
    // count is not compared with the rows.
    if (sizeLine > 0 && sizeRows != out.dataLines)
      Fault(sizeLine, "SIZE gives " + std::to_string(sizeRows) + " rows but the kit has " +
                          std::to_string(out.dataLines) + " (cut short or padded?)");
    if (out.faults.empty() && out.colors.empty()) Fault(0, "holds no plain colour (1-6): a round on it has nothing to match");
  }

  void Data(std::string_view line, int lineNumber) {
    // Counted before any check, so blank and surplus rows also enter the total that Finish
    // compares with SIZE.
    const int row = out.dataLines++;
    if (row >= grid::MAX_ROWS) {
      Fault(lineNumber, "more than " + std::to_string(grid::MAX_ROWS) + " rows");
      return;
    }
    std::vector<std::string_view> words = Words(line);
    if (words.empty()) Fault(lineNumber, "a row holds only white space");
    for (int col = 0; col < static_cast<int>(words.size()); ++col) {
      std::optional<int> value = WholeNumber(words[col]);
      if (col >= grid::MAX_COLS) {
        Fault(lineNumber, "row " + std::to_string(row) + " has more than " + std::to_string(grid::MAX_COLS) + " numbers");
        return;
      }
      if (!value) {
        Fault(lineNumber, "'" + Excerpt(words[col]) + "' in column " + std::to_string(col) + " is not a whole number");
        // Goes on to the next word, so each unreadable number in the row gets its own fault.
        continue;
      }
      if (*value < 0 || *value >= static_cast<int>(BallColors::NUM_COLORS)) {
        Emptied(lineNumber, "value " + std::to_string(*value) + " in column " + std::to_string(col) + " is outside 0..11");
        continue;
      }
      // On a row where this column lies outside the wall, a 0 is accepted silently and any other
      // value is dropped.
      if (*value != 0 && grid::IsOutsideWall(row, col)) {
        Emptied(lineNumber, "row " + std::to_string(row) + " is odd: its column 10 lies outside the wall and must be 0");
        continue;
      }
      out.map[grid::Index(row, col)] = *value;
      const auto color = static_cast<BallColors>(*value);
      // Each plain colour is listed once, in order of first appearance: cells 3 3 7 1 add 3 and
      // then 1.
      if (*value >= 1 && *value <= 6 && std::find(out.colors.begin(), out.colors.end(), color) == out.colors.end())
        out.colors.push_back(color);
    }
  }
};

}  // namespace

bool IsKitHeaderLine(std::string_view line) {
  // Only a space ends the first word. A line without one is compared whole, because substr accepts
  // npos as its length.
  std::string_view first = line.substr(0, line.find(' '));
  return std::find(std::begin(HEADERS), std::end(HEADERS), first) != std::end(HEADERS);
}

KitParse ParseKit(std::string_view text, std::string_view kitName) {
  KitParse out;
  LineReader reader{out, kitName};
  int lineNumber = 0;
  size_t pos = 0;
  while (pos <= text.size()) {
    size_t end = text.find('\n', pos);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(pos, end - pos);
    // Counted before empty lines are skipped, so reported numbers match the lines of the text.
    ++lineNumber;
    pos = end + 1;
    if (line.empty()) continue;
    // SIZE is the only header whose values are read here; the other headers are recognised and
    // skipped.
    if (line.substr(0, line.find(' ')) == "SIZE") reader.Size(line, lineNumber);
    if (IsKitHeaderLine(line)) continue;
    reader.Data(line, lineNumber);
  }
  // Has to follow the last line, because both of its checks need the complete row count and colour
  // list.
  reader.Finish();
  return out;
}

}  // namespace popfall
