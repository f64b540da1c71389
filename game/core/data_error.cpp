// The broken-data error and the one-line description a log or validator prints.
#include "game/core/data_error.h"

#include <utility>

namespace popfall {

DataError::DataError(std::string message) : DataError(std::move(message), "", 0, "") {}

DataError::DataError(std::string message, std::string resource, int line, std::string column)
    : std::runtime_error(Describe(message, resource, line, column)),
      message_(std::move(message)),
      resource_(std::move(resource)),
      line_(line),
      column_(std::move(column)) {}

DataError DataError::At(std::string_view resource, int line, std::string_view column) const {
  if (!resource_.empty()) return *this;
  return DataError(message_, std::string(resource), line, std::string(column));
}

std::string Excerpt(std::string_view offending) {
  static constexpr char HEX[] = "0123456789abcdef";
  std::string text;
  std::size_t i = 0;
  // The limit holds for what is shown: an escaped byte counts as the four characters it takes.
  while (i < offending.size()) {
    const auto byte = static_cast<unsigned char>(offending[i]);
    std::string piece;
    if (byte == '\n') piece = "\\n";
    else if (byte == '\r') piece = "\\r";
    else if (byte == '\t') piece = "\\t";
    else if (byte < 0x20 || byte == 0x7F) piece = {'\\', 'x', HEX[byte >> 4], HEX[byte & 15]};
    else {
      // A whole UTF-8 character or nothing of it.
      std::size_t end = i + 1;
      while (end < offending.size() && (static_cast<unsigned char>(offending[end]) & 0xC0) == 0x80) ++end;
      piece = std::string(offending.substr(i, end - i));
    }
    if (text.size() + piece.size() > EXCERPT_LIMIT) return text + "...";
    text += piece;
    i += piece.size() > 1 && piece[0] == '\\' ? 1 : piece.size();
  }
  return text;
}

// "CSVs/Characters:4: column Color: Could not parse 'Pnk' into BallColors"
std::string DataError::Describe(const std::string& message, const std::string& resource, int line,
                                const std::string& column) {
  std::string text;
  if (!resource.empty()) {
    text += resource;
    if (line > 0) text += ":" + std::to_string(line);
    text += ": ";
  }
  if (!column.empty()) text += "column " + column + ": ";
  // A message is one line: a stray newline or NUL from the data must not split or cut it.
  for (char c : message) text += (static_cast<unsigned char>(c) < 0x20 && c != '\t') ? ' ' : c;
  return text;
}

}  // namespace popfall
