// The interface languages' short codes (for --lang and logs) and their writing direction.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "game/core/ui_types.h"

namespace popfall {

inline constexpr int LANGUAGE_COUNT = 13;

// "en", "fr", "it", "de", "es", "zh" (also "zh-Hans", "zh-CN"), "zh-TW" (also
// "zh-Hant", "zh-HK"), "ja", "ko", "pt" (also "pt-BR"), "ru", "th", "ar"; any
// letter case, "_" or "-" between the parts. A Languages value name
// ("Japanese") is accepted too.
std::optional<Languages> LanguageFromCode(std::string_view code);
// The first code of the list above.
std::string_view LanguageCode(Languages language);
// "en, fr, it, ..." for messages that list what is accepted.
std::string KnownLanguageCodes();
// Arabic reads right to left: screens mirror their alignment for it. The text
// renderer finds the direction from the script on its own.
bool IsRightToLeft(Languages language);

}  // namespace popfall
