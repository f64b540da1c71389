// Numbers as each interface language writes them: its thousands separator, and
// kept left to right inside right-to-left text.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "game/core/ui_types.h"

namespace popfall {

// What goes between groups of three digits: "," (English, Chinese, Japanese,
// Korean, Thai, Arabic), "." (Italian, German, Spanish, Portuguese), a narrow
// no-break space (French) or a no-break space (Russian); a line never breaks
// inside a number. Every language here writes the digits 0-9, as its strings do.
std::string_view ThousandsSeparator(Languages language);

// 12345 as "12,345", "12.345" or "12 345"; four digits are grouped too, so a
// score keeps one look as it counts up. With `showSign` a positive number gets
// "+" ("+120" for the points of a pop). In a right-to-left language the number
// is wrapped in a left-to-right isolate, so "-12" and "+120" keep their sign
// in front of the digits inside Arabic text.
std::string FormatNumber(std::int64_t value, Languages language, bool showSign = false);
// "1,200/3,000": a count out of a whole, read left to right as one piece in every language.
std::string FormatFraction(std::int64_t part, std::int64_t whole, Languages language);

}  // namespace popfall
