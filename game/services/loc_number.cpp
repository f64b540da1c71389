// Digit grouping per language.
#include "game/services/loc_number.h"

#include <cstdlib>

#include "game/services/loc_manager.h"

namespace popfall {

namespace {

// Writes whole numbers with the thousands separator of a language. FormatNumber groups the bare
// digits and puts the minus sign back afterwards, so the sign never counts as a digit; the
// overload without a language asks the live LocManager.
std::string_view GroupSeparator(Languages language) {
  switch (language) {
    case Languages::French:
    case Languages::Russian: return "\u202F";
    case Languages::Italian:
    case Languages::German:
    case Languages::Spanish:
    case Languages::Brazilian_Portuguese: return ".";
    default: return ",";
  }
}

}  // namespace

std::string FormatNumber(std::int64_t value, Languages language) {
  const bool negative = value < 0;
  std::string digits = std::to_string(value);
  if (negative) digits.erase(0, 1);
  // Spanish leaves four-digit numbers ungrouped.
  const std::size_t minGrouped = language == Languages::Spanish ? 5 : 4;
  std::string out;
  if (digits.size() >= minGrouped) {
    const std::string_view sep = GroupSeparator(language);
    for (std::size_t i = 0; i < digits.size(); ++i) {
      // A separator goes where a multiple of three digits remains: 1234567 has seven digits, so i
      // = 1 and i = 4 give 1,234,567.
      if (i > 0 && (digits.size() - i) % 3 == 0) out += sep;
      out += digits[i];
    }
  } else {
    out = digits;
  }
  return negative ? "-" + out : out;
}

std::string FormatNumber(std::int64_t value) {
  LocManager* loc = LocManager::Instance();
  return FormatNumber(value, loc ? loc->currentLanguage() : Languages::English);
}

}  // namespace popfall
