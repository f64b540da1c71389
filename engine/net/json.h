// JSON reading helpers for remote answers and records of unknown shape.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

struct JsonParse {
  std::optional<nlohmann::json> value;  // set when the text parsed
  std::string error;                    // the parser's message otherwise
};

// Never throws: a malformed document comes back as an error message.
JsonParse ParseJson(std::string_view text);

// Follows a dotted path of object members ("legal.touUpdate"); null when any
// step is missing or not an object.
const nlohmann::json* JsonFind(const nlohmann::json& root, std::string_view dottedPath);

// Typed reads of a dotted path; nothing when absent or of another type.
// JsonInt accepts only integral numbers, JsonNumber any number.
std::optional<int64_t> JsonInt(const nlohmann::json& root, std::string_view dottedPath);
std::optional<double> JsonNumber(const nlohmann::json& root, std::string_view dottedPath);
std::optional<std::string> JsonString(const nlohmann::json& root, std::string_view dottedPath);
std::optional<bool> JsonBool(const nlohmann::json& root, std::string_view dottedPath);

}  // namespace engine
