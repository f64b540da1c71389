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
    std::string number;
    const char* shown;  // as read left to right
  } cases[] = {{FormatNumber(-12345, Languages::Arabic), "-12,345"},
               {FormatNumber(120, Languages::Arabic, true), "+120"},
               {FormatNumber(28000, Languages::Arabic), "28,000"},
               // A count out of a whole is one piece: "0/3,000", never "3,000/0".
               {FormatFraction(0, 3000, Languages::Arabic), "0/3,000"},
               {FormatFraction(2, 5, Languages::Arabic), "2/5"}};
  for (const Case& c : cases)
    for (const std::string& text : {"النقاط " + c.number + " نقطة", c.number}) {
      std::vector<uint32_t> order = VisualOrder(engine, text, c.number);
      std::string read;
      for (uint32_t offset : order) read += c.number[offset];
      EXPECT_EQ(read, c.shown) << "the isolate marks draw nothing; the rest reads left to right";
    }
}

}  // namespace
}  // namespace popfall
