// Reading a tuning file (resources/Tuning/*.json) with faults that name the
// file, the line and what was expected.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "game/core/data_error.h"

namespace popfall::TuningJson {

// The document, or a DataError at the line of the syntax fault.
nlohmann::json Parse(std::string_view text, std::string_view fileName);

// 1-based line of a byte offset in a text.
int LineAtOffset(std::string_view text, std::size_t offset);

// 1-based line where "member" first appears as a quoted name; 0 when it does not.
int LineOf(std::string_view text, std::string_view member);

// A shape fault at the member: "<fileName> line N (<member>): expected <what>".
[[noreturn]] void Fail(std::string_view text, std::string_view fileName, std::string_view member,
                       std::string_view lineMember, const std::string& expected);

// A whole number in [min, max] at json[member], or Fail.
std::int32_t Int(const nlohmann::json& value, std::string_view text, std::string_view fileName,
                 std::string_view member, std::string_view lineMember, std::int64_t min, std::int64_t max);
// A finite number at least `min`, or Fail.
float Number(const nlohmann::json& value, std::string_view text, std::string_view fileName,
             std::string_view member, std::string_view lineMember, double min);

}  // namespace popfall::TuningJson
