// Reading a tuning file (resources/Tuning/*.json) with faults that name the
// file, the line and what was expected.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "game/core/data_error.h"
#include "game/services/tunable.h"

namespace popfall::TuningJson {

// The document, or a DataError at the line of the syntax fault.
nlohmann::json Parse(std::string_view text, std::string_view fileName);

// 1-based line of a byte offset in a text.
int LineAtOffset(std::string_view text, std::size_t offset);

// 1-based line where "member" first appears as a quoted name; 0 when it does not.
int LineOf(std::string_view text, std::string_view member);

// A shape fault at the member: "<fileName>:N: column <member>: expected <what>",
// N the line where lineMember first appears, else 1.
[[noreturn]] void Fail(std::string_view text, std::string_view fileName, std::string_view member,
                       std::string_view lineMember, const std::string& expected);

// The value at `member`, checked against its tunable: a number from min to max
// (a whole one when the tunable is an integer), or Fail. Within those bounds the
// conversion to the field's float or 32-bit integer is exact and in range.
double Read(const Tunable& tunable, const nlohmann::json& value, std::string_view text, std::string_view fileName,
            std::string_view member, std::string_view lineMember);

}  // namespace popfall::TuningJson
