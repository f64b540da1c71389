// The language code table.
#include "game/services/loc_languages.h"

#include <array>

#include "game/core/ascii.h"

namespace popfall {

namespace {

// Maps each interface language to its short codes and back through one constant table.
// LanguageFromCode searches all the spellings with SameCode and then tries the enum's own names,
// while LanguageCode and KnownLanguageCodes write out just the first code of a row. No state is
// kept, so the functions can be called in any order.
struct LanguageCodes {
  Languages language;
  std::array<std::string_view, 3> codes;  // the first is the one written out; empty slots unused
};

constexpr LanguageCodes CODES[] = {
    {Languages::English, {"en", "en-US", "en-GB"}},
    {Languages::French, {"fr", "fr-FR", "fr-CA"}},
    {Languages::Italian, {"it", "it-IT", ""}},
    {Languages::German, {"de", "de-DE", ""}},
    {Languages::Spanish, {"es", "es-ES", "es-MX"}},
    {Languages::Chinese_Simplified, {"zh", "zh-Hans", "zh-CN"}},
    {Languages::Chinese_Traditional, {"zh-TW", "zh-Hant", "zh-HK"}},
    {Languages::Japanese, {"ja", "ja-JP", ""}},
    {Languages::Korean, {"ko", "ko-KR", ""}},
    {Languages::Brazilian_Portuguese, {"pt", "pt-BR", ""}},
    {Languages::Russian, {"ru", "ru-RU", ""}},
    {Languages::Thai, {"th", "th-TH", ""}},
    {Languages::Arabic, {"ar", "ar-SA", ""}},
};

// Folds case and "_" on both sides, so "ZH_hant" equals "zh-Hant". The whole code must match:
// "zh-Hant-TW" does not.
bool SameCode(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    char x = a[i] == '_' ? '-' : ascii::ToLower(a[i]);
    char y = b[i] == '_' ? '-' : ascii::ToLower(b[i]);
    if (x != y) return false;
  }
  return true;
}

}  // namespace

// Stops the build when a language is added to the enum without raising LANGUAGE_COUNT, which the
// table reader uses as its column count.
static_assert(EnumNames<Languages>::Entries().size() == LANGUAGE_COUNT, "one string column per language");

std::optional<Languages> LanguageFromCode(std::string_view code) {
  code = ascii::Trim(code);
  if (code.empty()) return std::nullopt;
  for (const LanguageCodes& entry : CODES)
    for (std::string_view known : entry.codes)
      if (!known.empty() && SameCode(known, code)) return entry.language;
  return EnumNames<Languages>::Parse(code);
}

std::string_view LanguageCode(Languages language) {
  for (const LanguageCodes& entry : CODES)
    if (entry.language == language) return entry.codes[0];
  // Reached only by a value that has no row in CODES.
  return "en";
}

std::string KnownLanguageCodes() {
  std::string list;
  for (const LanguageCodes& entry : CODES) {
    if (!list.empty()) list += ", ";
    list += entry.codes[0];
  }
  return list;
}

bool IsRightToLeft(Languages language) { return language == Languages::Arabic; }

}  // namespace popfall
