// The game's font files and the family order per language.
#include "engine/text/font_set.h"

#include <array>

namespace engine {

namespace {

// Face indices of the CJK collections: JP, KR, SC, TC (HK and the monospaced
// faces are left out; SC and TC cover what a Hong Kong player reads).
const std::vector<int> CJK_FACES = {0, 1, 2, 3};

enum class CjkForm { Japanese, Korean, Simplified, Traditional };

constexpr std::array<std::string_view, 4> CJK_FAMILIES = {"Noto Sans CJK JP", "Noto Sans CJK KR", "Noto Sans CJK SC",
                                                          "Noto Sans CJK TC"};

bool StartsWithLower(std::string_view code, std::string_view prefix) {
  if (code.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i) {
    char c = code[i] >= 'A' && code[i] <= 'Z' ? char(code[i] - 'A' + 'a') : code[i] == '_' ? '-' : code[i];
    if (c != prefix[i]) return false;
  }
  return code.size() == prefix.size() || code[prefix.size()] == '-' || code[prefix.size()] == '_';
}

// Han characters take the forms their readers expect: a Japanese label must
// not show Chinese forms of the same code point, nor the other way round.
CjkForm CjkFormOf(TextLanguage language) {
  std::string_view code = language.view();
  if (StartsWithLower(code, "ko")) return CjkForm::Korean;
  if (StartsWithLower(code, "zh-tw") || StartsWithLower(code, "zh-hant") || StartsWithLower(code, "zh-hk") ||
      StartsWithLower(code, "zh-mo"))
    return CjkForm::Traditional;
  if (StartsWithLower(code, "zh")) return CjkForm::Simplified;
  return CjkForm::Japanese;
}

// The names cmake/cjk_fonts.cmake gives the cut faces, in CJK_FACES order.
std::vector<std::string_view> CutCjkFaces(std::string_view weight) {
  if (weight == "Bold")
    return {"NotoSansCJKJP-Bold.subset.otf", "NotoSansCJKKR-Bold.subset.otf", "NotoSansCJKSC-Bold.subset.otf",
            "NotoSansCJKTC-Bold.subset.otf"};
  return {"NotoSansCJKJP-Regular.subset.otf", "NotoSansCJKKR-Regular.subset.otf", "NotoSansCJKSC-Regular.subset.otf",
          "NotoSansCJKTC-Regular.subset.otf"};
}

}  // namespace

const std::vector<FontFaceFile>& GameFontFiles() {
  static const std::vector<FontFaceFile> files = {
      {"NotoSans-Regular.ttf", {}, {}},         {"NotoSans-Bold.ttf", {}, {}},
      {"NotoSansArabic-Regular.ttf", {}, {}},   {"NotoSansArabic-Bold.ttf", {}, {}},
      {"NotoNaskhArabic-Regular.ttf", {}, {}},  {"NotoNaskhArabic-Bold.ttf", {}, {}},
      {"NotoSansHebrew-Regular.ttf", {}, {}},   {"NotoSansHebrew-Bold.ttf", {}, {}},
      {"NotoSansThai-Regular.ttf", {}, {}},     {"NotoSansThai-Bold.ttf", {}, {}},
      {"NotoLoopedThai-Regular.ttf", {}, {}},   {"NotoLoopedThai-Bold.ttf", {}, {}},
      {"NotoSansCJK-Regular.ttc", CJK_FACES, CutCjkFaces("Regular")},
      {"NotoSansCJK-Bold.ttc", CJK_FACES, CutCjkFaces("Bold")},
      {"NotoSansSymbols2-Regular.ttf", {}, {}},
  };
  return files;
}

std::vector<std::filesystem::path> DefaultFontDirs(const std::filesystem::path& resourcesRoot) {
  std::vector<std::filesystem::path> dirs = {resourcesRoot / "Fonts"};
#ifdef POPFALL_BUILD_FONTS
  dirs.emplace_back(POPFALL_BUILD_FONTS);
#endif
  dirs.insert(dirs.end(), {"/usr/share/fonts/truetype/noto", "/usr/share/fonts/opentype/noto"});
  return dirs;
}

std::string FamilyList(TextFont font, TextLanguage language) {
  // The extra family puts the traditional forms first: Naskh for Arabic and
  // looped letters for Thai, which some readers find easier in body text.
  std::string list = font == TextFont::ExtraSupport
                         ? "Noto Sans,Noto Naskh Arabic,Noto Looped Thai,Noto Sans Arabic,Noto Sans Thai"
                         : "Noto Sans,Noto Sans Arabic,Noto Sans Thai";
  list += ",Noto Sans Hebrew";
  size_t first = size_t(CjkFormOf(language));
  list += ',';
  list += CJK_FAMILIES[first];
  for (size_t i = 0; i < CJK_FAMILIES.size(); ++i)
    if (i != first) list += ',', list += CJK_FAMILIES[i];
  list += ",Noto Sans Symbols2";
  return list;
}

}  // namespace engine
