// Numbers formatted for a language keep reading left to right, sign first,
// when the text engine lays them out inside right-to-left text.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/text/font_set.h"
#include "engine/text/text_engine.h"
#include "game/services/loc_numbers.h"

namespace popfall {
namespace {

// The visual order (left to right) of the bytes of `part` inside `text`.
std::vector<uint32_t> VisualOrder(engine::TextEngine& engine, const std::string& text, const std::string& part) {
  engine::TextRequest r;
  r.text = text;
  r.pixelSize = 40;
  r.language = engine::TextLanguage("ar");
  std::vector<engine::PlacedGlyph> glyphs = engine.Layout(r).Glyphs();
  std::stable_sort(glyphs.begin(), glyphs.end(), [](const auto& a, const auto& b) { return a.x < b.x; });
  size_t at = text.find(part);
  std::vector<uint32_t> order;
  for (const auto& g : glyphs)
    if (g.byteOffset >= at && g.byteOffset < at + part.size()) order.push_back(g.byteOffset - uint32_t(at));
  return order;
}

TEST(NumbersInRightToLeftText, KeepTheirSignInFrontAndTheirDigitsInOrder) {
  engine::TextEngine engine(engine::DefaultFontDirs(POPFALL_SOURCE_RESOURCES));
  struct Case {
    std::int64_t value;
    bool showSign;
    const char* shown;  // as read left to right
  } cases[] = {{-12345, false, "-12,345"}, {120, true, "+120"}, {28000, false, "28,000"}};
  for (const Case& c : cases) {
    std::string number = FormatNumber(c.value, Languages::Arabic, c.showSign);
    std::string text = "النقاط " + number + " نقطة";
    std::vector<uint32_t> order = VisualOrder(engine, text, number);
    std::string read;
    for (uint32_t offset : order) read += number[offset];
    EXPECT_EQ(read, c.shown) << "the isolate marks draw nothing; the rest reads left to right";
  }
}

}  // namespace
}  // namespace popfall
