// Integer, float and boolean cell parsers.
#include "game/core/extensions.h"

#include <charconv>
#include <cmath>

#include "game/core/ascii.h"

namespace popfall::Extensions {
namespace {

// from_chars takes no leading '+', and a '+' or '-' before another sign must fail.
std::string_view StripPlus(std::string_view text) {
  // "+5" becomes "5", while "+-5", "++5" and a lone "+" keep their plus and are then rejected.
  if (text.size() > 1 && text.front() == '+' && text[1] != '-' && text[1] != '+') return text.substr(1);
  return text;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

[[noreturn]] void Fail(std::string_view value, std::string_view type) {
  throw DataError("Could not parse '" + Excerpt(value) + "' into " + std::string(type) + ".");
}

}  // namespace

std::optional<std::int32_t> TryParseInt(std::string_view value) {
  std::string_view text = StripPlus(ascii::Trim(value));
  std::int32_t result = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), result);
  // The whole text must be consumed: "12x" stops at the x and fails, and "2147483648" fails as out
  // of range.
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return result;
}

std::optional<float> TryParseFloat(std::string_view value) {
  std::string_view text = StripPlus(ascii::Trim(value));
  // Only digits or a point may open the number: from_chars alone would take "inf" and "nan".
  std::string_view body = (!text.empty() && text.front() == '-') ? text.substr(1) : text;
  // The sign is skipped for this check only; the parse below still reads it from text. ".5" and
  // "-.5" pass, "-inf" does not.
  if (body.empty() || !(IsDigit(body.front()) || body.front() == '.')) return std::nullopt;
  float result = 0;
  auto [end, error] =
      std::from_chars(text.data(), text.data() + text.size(), result, std::chars_format::general);
  // "1e39" is too large for a float and gives nullopt, not infinity.
  if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(result)) return std::nullopt;
  return result;
}

std::optional<bool> TryParseBool(std::string_view value) {
  std::string_view text = ascii::Trim(value);
  // Only these two words count, in any letter case, so "1" and "yes" give nullopt.
  if (ascii::EqualsIgnoreCase(text, "true")) return true;
  if (ascii::EqualsIgnoreCase(text, "false")) return false;
  return std::nullopt;
}

std::int32_t ParseInt(std::string_view value) {
  if (auto parsed = TryParseInt(value)) return *parsed;
  // Fail throws and never returns, so no return value is needed here. It quotes the cell
  // untrimmed, as in "Could not parse ' 12x' into int."
  Fail(value, "int");
}

float ParseFloat(std::string_view value) {
  if (auto parsed = TryParseFloat(value)) return *parsed;
  Fail(value, "float");
}

bool ParseBool(std::string_view value) {
  if (auto parsed = TryParseBool(value)) return *parsed;
  Fail(value, "bool");
}

}  // namespace popfall::Extensions
