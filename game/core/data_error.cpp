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
  return text + message;
}

}  // namespace popfall
