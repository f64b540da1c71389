// Whole numbers as each language writes them: its thousands separator, and the
// digits its strings use (every shipped language writes 0-9).
#pragma once

#include <cstdint>
#include <string>

#include "game/core/ui_types.h"

namespace popfall {

// 12345 reads "12,345" in English, "12.345" in German, "12 345" (narrow no-break
// space) in French and Russian. Negative numbers keep their sign in front.
std::string FormatNumber(std::int64_t value, Languages language);

// The language in use (English when no localisation manager runs).
std::string FormatNumber(std::int64_t value);

}  // namespace popfall
