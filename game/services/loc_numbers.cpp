// Grouped digits per language.
#include "game/services/loc_numbers.h"

#include "game/services/loc_languages.h"

namespace popfall {

namespace {

// Formats signed numbers and fractions so that they read correctly in each interface language.
// Grouped builds the sign and the separated digits, and LeftToRight then wraps the finished text
// for right-to-left languages. Both public formatters follow that order, so the isolate encloses
// the sign too.
constexpr std::string_view NARROW_NO_BREAK_SPACE = "\u202F";
constexpr std::string_view NO_BREAK_SPACE = "\u00A0";
constexpr std::string_view LEFT_TO_RIGHT_ISOLATE = "\u2066";
constexpr std::string_view POP_DIRECTIONAL_ISOLATE = "\u2069";

}  // namespace

std::string_view ThousandsSeparator(Languages language) {
  switch (language) {
    case Languages::Italian:
    case Languages::German:
    case Languages::Spanish:
    case Languages::Brazilian_Portuguese:
      return ".";
    case Languages::French:
      return NARROW_NO_BREAK_SPACE;
    case Languages::Russian:
      return NO_BREAK_SPACE;
    case Languages::English:
    case Languages::Chinese_Simplified:
    case Languages::Chinese_Traditional:
    case Languages::Japanese:
    case Languages::Korean:
    case Languages::Thai:
    case Languages::Arabic:
      return ",";
  }
  // Reached only by a value that is none of the enumerators listed above.
  return ",";
}

namespace {

std::string Grouped(std::int64_t value, Languages language, bool showSign) {
  // The magnitude as unsigned, so the lowest int64 has no positive twin to overflow.
  std::uint64_t magnitude = value < 0 ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
  std::string digits = std::to_string(magnitude);
  std::string_view separator = ThousandsSeparator(language);
  std::string grouped;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    // Counts the digits still to come: for 12345, three remain at i = 2, which gives 12,345. No
    // separator goes before the first digit.
    if (i > 0 && (digits.size() - i) % 3 == 0) grouped += separator;
    grouped += digits[i];
  }
  // Zero gets no sign, even with showSign.
  std::string sign = value < 0 ? "-" : showSign && value > 0 ? "+" : "";
  return sign + grouped;
}

std::string LeftToRight(std::string text, Languages language) {
  if (!IsRightToLeft(language)) return text;
  return std::string(LEFT_TO_RIGHT_ISOLATE) + text + std::string(POP_DIRECTIONAL_ISOLATE);
}

}  // namespace

std::string FormatNumber(std::int64_t value, Languages language, bool showSign) {
  return LeftToRight(Grouped(value, language, showSign), language);
}

std::string FormatFraction(std::int64_t part, std::int64_t whole, Languages language) {
  // Uses Grouped for both halves, not FormatNumber, so that one isolate surrounds the whole
  // fraction. Two isolates could be laid out in right-to-left order, with the whole before the
  // part.
  return LeftToRight(Grouped(part, language, false) + "/" + Grouped(whole, language, false), language);
}

}  // namespace popfall
