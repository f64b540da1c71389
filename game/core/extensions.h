// Value parsers for table cells, each failing with the message the data tools quote.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "game/core/data_error.h"
#include "game/core/enum_names.h"

namespace popfall::Extensions {

// The Try forms answer nothing instead of failing, for callers that report otherwise.
// An optionally signed decimal integer that fits 32 bits; surrounding white space allowed.
std::optional<std::int32_t> TryParseInt(std::string_view value);
// A finite decimal number with "." as the decimal point and an optional exponent.
std::optional<float> TryParseFloat(std::string_view value);
// "True" or "False" in any letter case.
std::optional<bool> TryParseBool(std::string_view value);

// "Could not parse '<value>' into int."
std::int32_t ParseInt(std::string_view value);
// "Could not parse '<value>' into float."
float ParseFloat(std::string_view value);
// "Could not parse '<value>' into bool."
bool ParseBool(std::string_view value);

// A value name in any letter case, or the decimal number of a listed value.
template <NamedEnum T>
std::optional<T> TryParseEnum(std::string_view value) {
  std::string_view text = ascii::Trim(value);
  if (auto named = EnumNames<T>::Parse(text)) return named;
  if (auto number = TryParseInt(text)) return EnumNames<T>::FromValue(*number);
  return std::nullopt;
}

// The advertising bridge's form: its message has no closing quote after the
// value and names the enumeration without its outer class.
template <NamedEnum T>
T ParseEnum(std::string_view value) {
  if (auto parsed = TryParseEnum<T>(value)) return *parsed;
  throw DataError("Could not parse '" + std::string(value) + " into " +
                  std::string(EnumNames<T>::TypeName()));
}

}  // namespace popfall::Extensions
