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
  std::size_t keep = offending.size();
  bool cut = keep > EXCERPT_LIMIT;
  if (cut) {
    keep = EXCERPT_LIMIT;
    while (keep > 0 && (static_cast<unsigned char>(offending[keep]) & 0xC0) == 0x80) --keep;
  }
  std::string text;
  text.reserve(keep + 8);
  for (char c : offending.substr(0, keep)) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '\n') text += "\\n";
    else if (c == '\r') text += "\\r";
    else if (c == '\t') text += "\\t";
    else if (byte < 0x20 || byte == 0x7F) {
      static constexpr char HEX[] = "0123456789abcdef";
      text += "\\x";
      text += HEX[byte >> 4];
      text += HEX[byte & 15];
    } else {
      text += c;
    }
  }
  if (cut) text += "...";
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
