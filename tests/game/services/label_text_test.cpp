// A string-table text styled for a language as the game's labels style it.
#include "game/services/label_text.h"

#include <gtest/gtest.h>

#include "game/core/enum_names.h"

namespace popfall {
namespace {

// Runs a table of cases through StyleLabelText, each with base size 45 and the single substitute
// "12", and compares the returned text, size, font and language code. All cases share one settings
// object, so a language that is in none of its lists, such as English, shows the defaults.
TEST(StyleLabelText, TakesTheLanguagesSizeFontCodeAndCase) {
  LocSceneSettings settings;
  settings.fontChangeLanguages = {Languages::Thai};
  // Paired by index with the percentages below.
  settings.languagesToUseDifferentSizes = {Languages::German, Languages::Russian, Languages::German};
  settings.languageSizePercentages = {0.5f, 0.9f, 0.85f};  // the last German pair wins
  struct Case {
    Languages language;
    const char* cell;
    bool upper;
    const char* text;
    float size;
    engine::TextFont font;
    const char* code;
  } cases[] = {
      {Languages::English, "Level [0]", false, "Level 12", 45, engine::TextFont::Regular, "en"},
      {Languages::German, "Stufe [0]", true, "STUFE 12", 38, engine::TextFont::Regular, "de"},  // 45 × 0.85, truncated
      {Languages::Russian, "уровень [0]", true, "УРОВЕНЬ 12", 40, engine::TextFont::Regular, "ru"},
      {Languages::Thai, "ด่าน [0] [1]", false, "ด่าน 12 [1]", 45, engine::TextFont::ExtraSupport, "th"},
      {Languages::Chinese_Traditional, "第[0]關", false, "第12關", 45, engine::TextFont::Regular, "zh-TW"},
  };
  for (const Case& c : cases) {
    // Russian gives 45 × 0.9 = 40.5, truncated to 40. The Thai cell keeps its [1], because there
    // is no second substitute.
    LabelTextStyle style = StyleLabelText(c.cell, c.language, 45, c.upper, {"12"}, settings);
    EXPECT_EQ(style.text, c.text) << ToString(c.language);
    EXPECT_EQ(style.fontSize, c.size) << ToString(c.language);
    EXPECT_EQ(style.font, c.font) << ToString(c.language);
    EXPECT_EQ(style.language.view(), c.code);
  }
}

}  // namespace
}  // namespace popfall
