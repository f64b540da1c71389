// The tint palette's file over its defaults, and its categories' indices and followers.
#include "game/presentation/tint_palette.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/engine.h"

namespace popfall {
namespace {

using engine::Color;
using C = ColorVariantCategories;

// Parses palette texts over the built-in defaults and checks the resulting colours and reported
// faults, then the index rules and the notification of followers. Parsing returns a complete
// palette in all cases and appends problems to the caller's list, so a test reads both. Lookups go
// by category and index, with a fallback for indices out of range. The last test works on the
// palette that belongs to an engine, where followers register and are told to retint.
TEST(TintPaletteFile, EntriesOverrideTheirDefaultsAndTheRestStay) {
  std::vector<DataError> faults;
  const TintPaletteColors palette = ParseTintPalette(R"({
  "BubbleColorTypes": {"Blue": "#102030"},
  "RarityColorTypes": {"Epic": "#FF000080"}
})",
                                                     "palette.json", faults);
  EXPECT_TRUE(faults.empty());
  EXPECT_EQ(palette.At(C::BubbleColorTypes, 3), Color::Rgb(0x102030));
  // The last two of eight hex digits are alpha: 80 is 128 of 255, about 0.5. Six digits, as in the
  // blue entry, give no alpha of their own.
  EXPECT_NEAR(palette.At(C::RarityColorTypes, 2).a, 128.0f / 255.0f, 1e-6);
  const TintPaletteColors defaults = DefaultTintPalette();
  EXPECT_EQ(palette.At(C::BubbleColorTypes, 0), defaults.At(C::BubbleColorTypes, 0));
  // An override stays within its own category: changing Blue under BubbleColorTypes leaves this
  // category's entry 3 at its default.
  EXPECT_EQ(palette.At(C::BubbleColorWithGreyTypes, 3), defaults.At(C::BubbleColorWithGreyTypes, 3));
}

// Each broken entry is one line naming the file, its line and what was
// expected, and keeps its default; the good entries beside it still count.
TEST(TintPaletteFile, EachBrokenEntryIsOneLineAndKeepsItsDefault) {
  struct Case {
    const char* text;
    const char* says;
  } cases[] = {
      {R"({"BubbleColorTypes": {"Blue": "blue"}})", "colour"},
      {R"({"BubbleColorTypes": {"Blue": "#12345"}})", "colour"},
      {R"({"BubbleColorTypes": {"Blue": "#GG0000"}})", "colour"},
      {R"({"BubbleColorTypes": {"Blue": 255}})", "colour"},
      {R"({"BubbleColorTypes": {"Teal": "#102030"}})", "one of Red"},
      {R"({"RarityColorTypes": {"Legendary": "#102030"}})", "one of Common, Rare, Epic"},
      {R"({"Backgrounds": {"Blue": "#102030"}})", "a category"},
      {R"({"BubbleColorTypes": ["#102030"]})", "an object of colours"},
  };
  const TintPaletteColors defaults = DefaultTintPalette();
  for (const Case& c : cases) {
    std::vector<DataError> faults;
    const std::string text = std::string("{\"EquippedBubbleTypes\": {\"Red\": \"#010203\"},\n") + (c.text + 1);
    const TintPaletteColors palette = ParseTintPalette(text, "palette.json", faults);
    // This must be fatal, since the next line reads the first fault.
    ASSERT_EQ(faults.size(), 1u) << c.text;
    const std::string line = faults[0].what();
    EXPECT_NE(line.find("palette.json:2"), std::string::npos) << line;
    EXPECT_NE(line.find(c.says), std::string::npos) << line;
    EXPECT_EQ(line.find('\n'), std::string::npos) << line;
    EXPECT_EQ(palette.At(C::BubbleColorTypes, 3), defaults.At(C::BubbleColorTypes, 3)) << c.text;
    EXPECT_EQ(palette.At(C::EquippedBubbleTypes, 0), Color::Rgb(0x010203)) << c.text;
  }
}

// Covers an empty text, plain words, an array at the top level and an object cut off inside a
// colour. Each gives a single fault for the whole text, and nothing from the truncated entry is
// applied.
TEST(TintPaletteFile, ATextThatIsNoObjectOfCategoriesKeepsEveryDefault) {
  for (const char* text : {"", "not json", "[1, 2]", "{\"BubbleColorTypes\": {\"Blue\": \"#1"}) {
    std::vector<DataError> faults;
    const TintPaletteColors palette = ParseTintPalette(text, "palette.json", faults);
    ASSERT_EQ(faults.size(), 1u) << text;
    EXPECT_NE(std::string(faults[0].what()).find("palette.json"), std::string::npos);
    EXPECT_EQ(palette.At(C::BubbleColorTypes, 3), DefaultTintPalette().At(C::BubbleColorTypes, 3));
  }
}

TEST(TintPaletteColors, AnIndexOutsideItsCategoryShowsTheCategorysGrey) {
  const TintPaletteColors palette = DefaultTintPalette();
  EXPECT_EQ(palette.At(C::BubbleColorTypes, -1), palette.At(C::BubbleColorTypes, TINT_GREY));
  EXPECT_EQ(palette.At(C::BubbleColorTypes, 99), palette.At(C::BubbleColorTypes, TINT_GREY));
  // Rarity has three entries and no grey: its first.
  EXPECT_EQ(palette.At(C::RarityColorTypes, 7), palette.At(C::RarityColorTypes, 0));
  // Red and Pink pin the positions 0 and 5 that palette lookups rely on. Null and NONE have no
  // colour of their own and share the grey index.
  EXPECT_EQ(TintIndexOf(BallColors::Red), 0);
  EXPECT_EQ(TintIndexOf(BallColors::Pink), 5);
  EXPECT_EQ(TintIndexOf(BallColors::Null), TINT_GREY);
  EXPECT_EQ(TintIndexOf(BallColors::NONE), TINT_GREY);
}

// Counts its notifications. A test sets the inherited category to choose which index changes reach
// it.
struct Counter : TintFollower {
  int retints = 0;
  void Retint() override { ++retints; }
};

TEST(TintPalette, ChangingAnIndexRetintsThatCategorysFollowersOnce) {
  engine::Engine engine;
  TintPalette& palette = TintPalette::Of(engine);
  Counter accent, grey;
  grey.category = C::BubbleColorWithGreyTypes;
  palette.Follow(&accent);
  palette.Follow(&grey);
  palette.SetGlobalIndex(C::BubbleColorWithGreyTypes, TINT_GREY);
  // Setting the index it already has must not notify again, so the count below stays at 1. Accent
  // keeps its default category and hears neither call.
  palette.SetGlobalIndex(C::BubbleColorWithGreyTypes, TINT_GREY);  // no change
  EXPECT_EQ(accent.retints, 0);
  EXPECT_EQ(grey.retints, 1);
  EXPECT_EQ(palette.Current(C::BubbleColorWithGreyTypes), palette.ColorOf(C::BubbleColorWithGreyTypes, TINT_GREY));
  // After unfollowing, grey misses the new palette and stays at 1, while accent gets its first
  // retint, since replacing the colours is not tied to one category.
  palette.Unfollow(&grey);
  palette.Use(DefaultTintPalette());  // new colours: every follower left
  EXPECT_EQ(accent.retints, 1);
  EXPECT_EQ(grey.retints, 1);
}

}  // namespace
}  // namespace popfall
