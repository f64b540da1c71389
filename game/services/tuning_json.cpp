// Tuning-file parsing with placed faults.
#include "game/services/tuning_json.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace popfall::TuningJson {

int LineAtOffset(std::string_view text, std::size_t offset) {
  offset = std::min(offset, text.size());
  return 1 + static_cast<int>(std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(offset), '\n'));
}

nlohmann::json Parse(std::string_view text, std::string_view fileName) {
  try {
    return nlohmann::json::parse(text.begin(), text.end());
  } catch (const nlohmann::json::parse_error& fault) {
    const std::size_t byte = fault.byte > 0 ? fault.byte - 1 : 0;
    throw DataError("expected a JSON document: " + std::string(fault.what()), std::string(fileName),
                    LineAtOffset(text, byte), "");
  }
}

int LineOf(std::string_view text, std::string_view member) {
  if (member.empty()) return 0;
  const std::string quoted = "\"" + std::string(member) + "\"";
  const std::size_t at = text.find(quoted);
  return at == std::string_view::npos ? 0 : LineAtOffset(text, at);
}

void Fail(std::string_view text, std::string_view fileName, std::string_view member, std::string_view lineMember,
          const std::string& expected) {
  throw DataError("expected " + expected, std::string(fileName), LineOf(text, lineMember), std::string(member));
}

std::int32_t Int(const nlohmann::json& value, std::string_view text, std::string_view fileName,
                 std::string_view member, std::string_view lineMember, std::int64_t min, std::int64_t max) {
  if (!value.is_number_integer() || value.get<std::int64_t>() < min || value.get<std::int64_t>() > max)
    Fail(text, fileName, member, lineMember,
         "a whole number from " + std::to_string(min) + " to " + std::to_string(max));
  return static_cast<std::int32_t>(value.get<std::int64_t>());
}

float Number(const nlohmann::json& value, std::string_view text, std::string_view fileName,
             std::string_view member, std::string_view lineMember, double min) {
  // The float range, not only finite: 1e39 is a fine double but no float.
  if (!value.is_number() || !(value.get<double>() <= std::numeric_limits<float>::max()) || value.get<double>() < min)
    Fail(text, fileName, member, lineMember, "a number of at least " + std::to_string(min));
  return value.get<float>();
}

}  // namespace popfall::TuningJson
