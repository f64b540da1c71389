// Writing direction of a language code and the page edge of Start and End.
#include "engine/gfx/draw_types.h"

namespace engine {

namespace {

// The primary subtag, lower-cased: "ar" from "AR-sa", "zh" from "zh_TW".
std::string_view PrimarySubtag(std::string_view code) {
  size_t end = code.find_first_of("-_");
  return code.substr(0, end);
}

bool EqualsLower(std::string_view a, std::string_view lower) {
  if (a.size() != lower.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    char c = a[i] >= 'A' && a[i] <= 'Z' ? char(a[i] - 'A' + 'a') : a[i];
    if (c != lower[i]) return false;
  }
  return true;
}

}  // namespace

bool IsRightToLeftLanguage(TextLanguage language) {
  std::string_view primary = PrimarySubtag(language.view());
  for (std::string_view rtl : {"ar", "he", "fa", "ur", "yi", "ps", "sd", "ug", "dv"})
    if (EqualsLower(primary, rtl)) return true;
  return false;
}

TextAlign PhysicalAlign(TextAlign align, TextLanguage language) {
  bool rtl = IsRightToLeftLanguage(language);
  if (align == TextAlign::Start) return rtl ? TextAlign::Right : TextAlign::Left;
  if (align == TextAlign::End) return rtl ? TextAlign::Left : TextAlign::Right;
  return align;
}

}  // namespace engine
