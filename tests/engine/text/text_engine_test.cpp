// The text engine read through its glyphs: bidi order, the font each script
// falls back to, missing glyphs, Thai word breaks and the label fit rule.
#include "engine/text/text_engine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "engine/text/font_set.h"

namespace engine {
namespace {

class TextEngineTest : public ::testing::Test {
 protected:
  static TextEngine& Engine() {
    static TextEngine engine(DefaultFontDirs(POPFALL_SOURCE_RESOURCES));
    return engine;
  }

  static TextLayout Lay(std::string_view text, std::string_view language, TextFont font = TextFont::Regular,
                        float width = 0) {
    TextRequest r;
    r.text = text;
    r.pixelSize = 40;
    r.language = TextLanguage(language);
    r.font = font;
    r.maxWidth = width;
    return Engine().Layout(r);
  }
};

// The glyphs drawn for the bytes of `part` (its first occurrence in `text`).
std::vector<PlacedGlyph> GlyphsOf(const std::vector<PlacedGlyph>& glyphs, std::string_view text, std::string_view part) {
  size_t at = text.find(part);
  EXPECT_NE(at, std::string_view::npos) << part;
  std::vector<PlacedGlyph> out;
  for (const PlacedGlyph& g : glyphs)
    if (g.byteOffset >= at && g.byteOffset < at + part.size()) out.push_back(g);
  return out;
}

// Left to right on screen, the clusters come in reading order (or its reverse).
bool ReadsLeftToRight(std::vector<PlacedGlyph> glyphs) {
  std::stable_sort(glyphs.begin(), glyphs.end(), [](const auto& a, const auto& b) { return a.x < b.x; });
  for (size_t i = 1; i < glyphs.size(); ++i)
    if (glyphs[i].byteOffset < glyphs[i - 1].byteOffset) return false;
  return glyphs.size() > 1;
}
bool ReadsRightToLeft(std::vector<PlacedGlyph> glyphs) {
  std::stable_sort(glyphs.begin(), glyphs.end(), [](const auto& a, const auto& b) { return a.x > b.x; });
  for (size_t i = 1; i < glyphs.size(); ++i)
    if (glyphs[i].byteOffset < glyphs[i - 1].byteOffset) return false;
  return glyphs.size() > 1;
}
float MinX(const std::vector<PlacedGlyph>& g) {
  float x = 1e9f;
  for (const auto& p : g) x = std::min(x, p.x);
  return x;
}
float MaxX(const std::vector<PlacedGlyph>& g) {
  float x = -1e9f;
  for (const auto& p : g) x = std::max(x, p.x);
  return x;
}

// The CJK faces are cut down to the string table's characters at build time,
// so the CJK samples below use characters the table has.
struct MixedCase {
  const char* name;
  const char* language;
  const char* text;
  TextFont font;
  // Parts that must read left to right on screen, and one that reads right to left.
  std::vector<const char*> leftToRight;
  const char* rightToLeft;
  // A part and the family it must be drawn in.
  const char* part;
  const char* family;
  // Where the first left-to-right part sits against the right-to-left one.
  bool numberLeftOfWords;
};

const MixedCase MIXED[] = {
    {"ArabicScore", "ar", "النتيجة 28000 نقطة", TextFont::Regular, {"28000"}, "النتيجة", "نقطة", "Noto Sans Arabic",
     true},
    {"ArabicWithLatinAndTime", "ar", "مرحبا Bubble الوقت 4:05", TextFont::Regular, {"Bubble", "4:05"}, "مرحبا", "B",
     "Noto Sans", true},
    {"ArabicExtraFont", "ar", "جولة 12", TextFont::ExtraSupport, {"12"}, "جولة", "جولة", "Noto Naskh Arabic", true},
    {"ThaiWithDigits", "th", "คะแนน 12345 แต้ม!", TextFont::Regular, {"12345", "แต้ม!"}, nullptr, "คะแนน",
     "Noto Sans Thai", false},
    {"ThaiExtraFont", "th", "คะแนน 7", TextFont::ExtraSupport, {"คะแนน"}, nullptr, "คะแนน", "Noto Looped Thai", false},
    {"Japanese", "ja", "新しいキャラ 3", TextFont::Regular, {"新しいキャラ"}, nullptr, "新", "Noto Sans CJK JP", false},
    {"ChineseSimplified", "zh", "新角色 3", TextFont::Regular, {"新角色"}, nullptr, "新", "Noto Sans CJK SC", false},
    {"ChineseTraditional", "zh-TW", "新角色 3", TextFont::Regular, {"新角色"}, nullptr, "新", "Noto Sans CJK TC", false},
    {"Korean", "ko", "캐릭터 점수 3", TextFont::Regular, {"캐릭터"}, nullptr, "캐", "Noto Sans CJK KR", false},
    {"Cyrillic", "ru", "Привет 1 234", TextFont::Regular, {"Привет", "1 234"}, nullptr, "П", "Noto Sans", false},
};

class MixedStrings : public TextEngineTest, public ::testing::WithParamInterface<MixedCase> {};

TEST_P(MixedStrings, KeepTheirOrderAndFindAFontForEveryScript) {
  const MixedCase& c = GetParam();
  TextLayout layout = Lay(c.text, c.language, c.font);
  ASSERT_TRUE(layout.valid());
  EXPECT_EQ(layout.metrics().missingGlyphs, 0);
  std::vector<PlacedGlyph> glyphs = layout.Glyphs();
  for (const PlacedGlyph& g : glyphs) EXPECT_FALSE(g.missing) << "byte " << g.byteOffset;
  for (const char* part : c.leftToRight) EXPECT_TRUE(ReadsLeftToRight(GlyphsOf(glyphs, c.text, part))) << part;
  if (c.rightToLeft != nullptr) {
    EXPECT_TRUE(ReadsRightToLeft(GlyphsOf(glyphs, c.text, c.rightToLeft))) << c.rightToLeft;
    // In a right-to-left line what is read later stands further left.
    auto number = GlyphsOf(glyphs, c.text, c.leftToRight[0]);
    auto words = GlyphsOf(glyphs, c.text, c.rightToLeft);
    if (c.numberLeftOfWords) {
      EXPECT_LT(MaxX(number), MinX(words));
    }
  }
  for (const PlacedGlyph& g : GlyphsOf(glyphs, c.text, c.part)) EXPECT_EQ(g.family, c.family) << c.part;
}

INSTANTIATE_TEST_SUITE_P(Table, MixedStrings, ::testing::ValuesIn(MIXED),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TextEngineTest, ACharacterNoFontHasIsCountedAndFailsTheFit) {
  const std::string text = "Score \U00017000!";  // a Tangut character: no font of ours has it
  TextLayout layout = Lay(text, "en");
  EXPECT_EQ(layout.metrics().missingGlyphs, 1);
  std::vector<PlacedGlyph> glyphs = layout.Glyphs();
  EXPECT_EQ(std::count_if(glyphs.begin(), glyphs.end(), [](const auto& g) { return g.missing; }), 1);
  TextMetrics fit = FitLabel(Engine(), text, TextLanguage("en"), 40, {1000, 200});
  EXPECT_EQ(fit.missingGlyphs, 1);
  EXPECT_FALSE(fit.Fits());
}

TEST_F(TextEngineTest, BytesThatAreNotUtf8ShowAReplacementMarkAndCountAsMissing) {
  struct Case {
    const char* text;
    int bad;
  } cases[] = {
      {"Score \xff\xfe 12", 2},          // stray bytes
      {"\xe0\xb8\x84\xe0\xb8", 1},        // a Thai letter, then one cut short at the end
      {"\xc3", 1},                      // nothing valid at all
      {"ok\xc0\xafok", 2},              // an overlong '/' is two bad bytes, not a slash
  };
  for (const Case& c : cases) {
    TextMetrics m = FitLabel(Engine(), c.text, TextLanguage("en"), 40, {600, 100});
    EXPECT_EQ(m.missingGlyphs, c.bad) << c.text;
    EXPECT_FALSE(m.Fits());
    EXPECT_GT(m.size.x, 0) << "the rest of the text still shows";
  }
}

TEST_F(TextEngineTest, ThaiWrapsBetweenWordsNotInsideThem) {
  const std::string text = "ยินดีต้อนรับสู่เกม";  // ยินดี | ต้อนรับ | สู่ | เกม
  const uint32_t wordStarts[] = {15, 36, 45};      // three bytes a letter
  float natural = Lay(text, "th").metrics().size.x;
  TextLayout wrapped = Lay(text, "th", TextFont::Regular, natural * 0.75f);
  ASSERT_EQ(wrapped.metrics().lines, 2);
  uint32_t secondLine = UINT32_MAX;
  for (const PlacedGlyph& g : wrapped.Glyphs())
    if (g.line == 1) secondLine = std::min(secondLine, g.byteOffset);
  EXPECT_NE(std::find(std::begin(wordStarts), std::end(wordStarts), secondLine), std::end(wordStarts))
      << "the second line starts at byte " << secondLine;
}

TEST_F(TextEngineTest, RightToLeftLinesAlignToTheirStartEdge) {
  const std::string text = "اجمع ثلاث فقاعات من لون واحد لتفجيرها";
  float natural = Lay(text, "ar").metrics().size.x;
  TextRequest r;
  r.text = text;
  r.pixelSize = 40;
  r.language = TextLanguage("ar");
  r.maxWidth = natural * 0.7f;
  r.align = TextAlign::Start;
  TextLayout layout = Engine().Layout(r);
  ASSERT_GE(layout.metrics().lines, 2);
  std::vector<PlacedGlyph> last;
  for (const PlacedGlyph& g : layout.Glyphs())
    if (g.line == layout.metrics().lines - 1) last.push_back(g);
  ASSERT_FALSE(last.empty());
  // The short last line hugs the right edge and leaves the left one empty.
  EXPECT_GT(MinX(last), natural * 0.7f * 0.2f);
  r.align = TextAlign::End;
  std::vector<PlacedGlyph> endLast;
  for (const PlacedGlyph& g : Engine().Layout(r).Glyphs())
    if (g.line == layout.metrics().lines - 1) endLast.push_back(g);
  EXPECT_LT(MinX(endLast), 1.0f);
}

// The label rule over rects made from the text's own size: whole, shrunk,
// two lines, then an ellipsis on one or two lines.
struct FitCase {
  const char* name;
  float width, height;  // of the natural one-line block
  float minScale, maxScale;
  int lines;
  bool ellipsized;
};

const FitCase FITS[] = {
    {"RoomToSpare", 1.1f, 1.2f, 1.0f, 1.0f, 1, false},
    {"ShrinksALittle", 0.9f, 1.2f, 0.8f, 0.95f, 1, false},
    {"ShrinksToFourFifths", 0.81f, 1.2f, 0.8f, 0.82f, 1, false},
    {"TakesASecondLine", 0.6f, 2.6f, 0.8f, 1.0f, 2, false},
    {"EllipsisWhenOneLineOnly", 0.6f, 1.1f, 0.8f, 0.8f, 1, true},
    {"EllipsisOnTheSecondLine", 0.25f, 2.2f, 0.8f, 0.8f, 2, true},
};

class FitRule : public TextEngineTest, public ::testing::WithParamInterface<FitCase> {};

TEST_P(FitRule, ShrinksThenWrapsThenEllipsizes) {
  const FitCase& c = GetParam();
  const std::string text = "Collect three bubbles of one colour";
  TextMetrics natural = Lay(text, "en").metrics();
  Vec2 rect{natural.size.x * c.width, natural.size.y * c.height};
  TextMetrics m = FitLabel(Engine(), text, TextLanguage("en"), 40, rect);
  EXPECT_GE(m.pixelSize, 40 * c.minScale - 0.01f);
  EXPECT_LE(m.pixelSize, 40 * c.maxScale + 0.01f);
  EXPECT_EQ(m.lines, c.lines);
  EXPECT_EQ(m.ellipsized, c.ellipsized);
  EXPECT_LE(m.size.x, rect.x + 0.5f);
  EXPECT_LE(m.size.y, rect.y + 0.5f);
  EXPECT_EQ(m.Fits(), !c.ellipsized);
}

INSTANTIATE_TEST_SUITE_P(Table, FitRule, ::testing::ValuesIn(FITS),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TextEngineTest, DigitsKeepOneWidthSoCountingNumbersDoNotJitter) {
  // A score counting up must not shift its neighbours: every digit is as wide as any other.
  for (const char* language : {"en", "ar", "th", "ja", "ru"})
    for (bool bold : {false, true}) {
      TextRequest r;
      r.pixelSize = 40;
      r.bold = bold;
      r.language = TextLanguage(language);
      r.text = "1111";
      float ones = Engine().Layout(r).metrics().size.x;
      r.text = "8888";
      EXPECT_NEAR(Engine().Layout(r).metrics().size.x, ones, 0.01f) << language << (bold ? " bold" : "");
    }
}

TEST_F(TextEngineTest, ALongWordIsNotBrokenToFitTwoLines) {
  // One German compound wider than the rect: shrinking or an ellipsis, never half a word.
  const std::string text = "Bonuspunkteverdopplung";
  TextMetrics natural = Lay(text, "de").metrics();
  TextMetrics m = FitLabel(Engine(), text, TextLanguage("de"), 40, {natural.size.x * 0.5f, natural.size.y * 3});
  EXPECT_TRUE(m.ellipsized);
  EXPECT_EQ(m.lines, 1);
}

TEST_F(TextEngineTest, RasterKeepsInkOutsideTheLogicalBox) {
  TextLayout layout = Lay("สู่ปี่", "th");
  AlphaImage image = layout.Rasterize();
  ASSERT_GT(image.width, 0);
  EXPECT_GE(float(image.width), layout.metrics().size.x);
  EXPECT_GE(float(image.height), layout.metrics().size.y);
  EXPECT_GE(image.origin.x, 0);
  EXPECT_GE(image.origin.y, 0);
  EXPECT_TRUE(std::any_of(image.pixels.begin(), image.pixels.end(), [](uint8_t a) { return a > 200; }));
}

// Font files mapped into this process: each open font size keeps a FreeType face, and with it a mapping.
size_t FontFileMappings() {
  std::ifstream maps("/proc/self/maps");
  size_t n = 0;
  for (std::string line; std::getline(maps, line);)
    n += line.ends_with(".ttf") || line.ends_with(".otf") || line.ends_with(".ttc");
  return n;
}

// A growing label or the fit rule's trials ask for a new size every frame; the fonts held open stay
// few, and a size asked for again after the map let go draws the very same pixels.
TEST_F(TextEngineTest, ManySizesKeepFewFontsOpenAndDrawTheSame) {
  TextRequest r;
  r.text = "Score 1234";
  r.language = TextLanguage("en");
  r.pixelSize = 40;
  const TextLayout before = Engine().Layout(r);
  const AlphaImage first = before.Rasterize();
  for (int i = 0; i < 300; ++i) {
    r.pixelSize = 20 + float(i) * 0.37f;
    Engine().Layout(r).Rasterize();
  }
  EXPECT_LT(FontFileMappings(), 80u) << "fonts of 300 sizes are still open";
  r.pixelSize = 40;
  const AlphaImage again = Engine().Layout(r).Rasterize();
  EXPECT_EQ(again.width, first.width);
  EXPECT_EQ(again.height, first.height);
  EXPECT_EQ(again.pixels, first.pixels);
  EXPECT_EQ(before.Rasterize().pixels, first.pixels) << "a layout made before the map let go still draws";
}

TEST(TextEngineWithoutFonts, ShowsNothingAndCountsEveryCharacterMissing) {
  TextEngine engine({"/nonexistent/fonts"});
  EXPECT_FALSE(engine.HasFonts());
  TextMetrics m = FitLabel(engine, "Pop ü", TextLanguage("en"), 40, {500, 100});
  EXPECT_EQ(m.missingGlyphs, 5);
  EXPECT_FALSE(m.Fits());
  EXPECT_TRUE(engine.Layout({}).Glyphs().empty());
}

}  // namespace
}  // namespace engine
