// The broken-data error: a table cell or file that does not parse stops the
// load in progress with the quoted message and, once known, where it was found.
#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>

namespace popfall {

class DataError : public std::runtime_error {
 public:
  explicit DataError(std::string message);
  DataError(std::string message, std::string resource, int line, std::string column);

  // The message alone, without its place.
  const std::string& Message() const { return message_; }
  // The resource or file name; empty until placed.
  const std::string& Resource() const { return resource_; }
  // 1-based line of the file (the header is line 1); 0 when the fault is the whole table's.
  int Line() const { return line_; }
  // The column's name; empty when the fault is the row's or the table's.
  const std::string& Column() const { return column_; }

  // The same fault placed at a cell; a place already set is kept, so the
  // innermost reader that knew the cell wins.
  DataError At(std::string_view resource, int line, std::string_view column) const;

 private:
  static std::string Describe(const std::string& message, const std::string& resource, int line,
                              const std::string& column);

  std::string message_;
  std::string resource_;
  int line_ = 0;
  std::string column_;
};

// Offending text for a one-line message: at most EXCERPT_LIMIT bytes shown (cut
// at a character boundary, "..." marking the cut), control characters such as
// a newline or NUL written as \n or \x00 so the message stays one whole line.
inline constexpr std::size_t EXCERPT_LIMIT = 200;
std::string Excerpt(std::string_view offending);

}  // namespace popfall
