// The tint palette's colours: its defaults and its file.
#include "game/presentation/tint_palette.h"

#include <algorithm>
#include <cctype>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "game/services/tuning_json.h"

namespace popfall {
namespace {

using engine::Color;

// Supplies the built-in tints and lays a JSON text over them. ParseTintPalette starts from a full
// copy of the defaults and hands each category's object to ReadCategory, which overwrites single
// colours in place, so whatever the text leaves out stays valid. Faults travel as thrown
// DataErrors and are caught at three levels, entry, category and whole text, so each costs no more
// than its own level. A colour's position in its vector is its index, so the tint lists must keep
// the order TintIndexNames gives.
std::size_t Slot(ColorVariantCategories category) { return static_cast<std::size_t>(category); }

// Red, Yellow, Green, Blue, Purple, Pink, Grey, Dull: each bubble colour deepened
// until white bold text on it and its own text on a card both read at 4.5 : 1.
const std::vector<Color>& BubbleTints() {
  static const std::vector<Color> tints = {Color::Rgb(0xC42E3A), Color::Rgb(0x9A6500), Color::Rgb(0x1A7F45),
                                           Color::Rgb(0x2A66D0), Color::Rgb(0x6F4CE8), Color::Rgb(0xBF2F86),
                                           Color::Rgb(0x6E6A80), Color::Rgb(0x5B5670)};
  return tints;
}

// Common, Rare, Epic (the rarities by value: common, epic, legendary).
const std::vector<Color>& RarityTints() {
  static const std::vector<Color> tints = {Color::Rgb(0x4A6F8C), Color::Rgb(0x7A3FC4), Color::Rgb(0xA85A00)};
  return tints;
}

// Checks come before conversions: the length test makes the substr calls valid, and the digit test
// stops std::stoul from throwing something that is not a DataError, which the callers here would
// not catch. "#6F4CE880" gives rgb 0x6F4CE8 and alpha 0x80 / 255, about 0.5; with seven characters
// alpha is 1.
std::optional<Color> ParseHex(const nlohmann::json& value) {
  if (!value.is_string()) return std::nullopt;
  const std::string& text = value.get_ref<const std::string&>();
  if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return std::nullopt;
  if (!std::all_of(text.begin() + 1, text.end(), [](unsigned char c) { return std::isxdigit(c) != 0; }))
    return std::nullopt;
  const std::uint32_t rgb = static_cast<std::uint32_t>(std::stoul(text.substr(1, 6), nullptr, 16));
  const float alpha = text.size() == 9 ? static_cast<float>(std::stoul(text.substr(7, 2), nullptr, 16)) / 255.0f : 1.0f;
  return Color::Rgb(rgb, alpha);
}

std::optional<ColorVariantCategories> CategoryNamed(std::string_view name) {
  for (const auto& entry : EnumNames<ColorVariantCategories>::Entries())
    if (entry.name == name) return entry.value;
  return std::nullopt;
}

// One category's entries over its defaults; each bad one is a fault and keeps its colour.
void ReadCategory(std::string_view text, std::string_view fileName, ColorVariantCategories category,
                  const std::string& categoryName, const nlohmann::json& entries, std::vector<Color>& colors,
                  std::vector<DataError>& faults) {
  namespace T = TuningJson;
  const std::vector<std::string_view> names = TintIndexNames(category);
  for (const auto& [name, value] : entries.items()) {
    const std::string member = categoryName + "." + name;
    // The try sits inside the loop so that a bad entry is recorded and the loop goes on to the
    // next one. Fail has to throw: the lines after each call use the iterator and the colour as
    // valid.
    try {
      const auto at = std::find(names.begin(), names.end(), name);
      if (at == names.end()) {
        std::string known;
        for (std::string_view n : names) known += (known.empty() ? "" : ", ") + std::string(n);
        T::Fail(text, fileName, member, name, "one of " + known);
      }
      const std::optional<Color> color = ParseHex(value);
      if (!color) T::Fail(text, fileName, member, name, "a colour \"#RRGGBB\" or \"#RRGGBBAA\"");
      // The name's position is used as the index without a bounds check, so the defaults passed in
      // must hold a colour for each name of the category.
      colors[static_cast<std::size_t>(at - names.begin())] = *color;
    } catch (const DataError& fault) {
      faults.push_back(fault);
    }
  }
}

}  // namespace

Color TintPaletteColors::At(ColorVariantCategories category, int index) const {
  const std::size_t slot = Slot(category);
  if (slot >= categories.size() || categories[slot].empty()) return Color::Rgb(0x6E6A80);
  const std::vector<Color>& colors = categories[slot];
  if (index >= 0 && static_cast<std::size_t>(index) < colors.size()) return colors[static_cast<std::size_t>(index)];
  // Rarities have three colours, too few to reach grey at position 6 of the bubble list, so index
  // 9 there gives the first rarity's 0x4A6F8C, while index 9 in a bubble category gives grey.
  return colors.size() > static_cast<std::size_t>(TINT_GREY) ? colors[TINT_GREY] : colors.front();
}

// The static lists are copied into the palette, so a caller may overwrite its colours without
// changing the defaults of the next call.
TintPaletteColors DefaultTintPalette() {
  TintPaletteColors palette;
  for (const auto& entry : EnumNames<ColorVariantCategories>::Entries())
    palette.categories[Slot(entry.value)] =
        entry.value == ColorVariantCategories::RarityColorTypes ? RarityTints() : BubbleTints();
  return palette;
}

std::vector<std::string_view> TintIndexNames(ColorVariantCategories category) {
  std::vector<std::string_view> names;
  auto add = [&](const auto& entries) {
    for (const auto& entry : entries) names.push_back(entry.name);
  };
  if (category == ColorVariantCategories::RarityColorTypes) add(EnumNames<RarityColorTypes>::Entries());
  else add(EnumNames<BubbleColorTypes>::Entries());
  return names;
}

TintPaletteColors ParseTintPalette(std::string_view text, std::string_view fileName, std::vector<DataError>& faults) {
  namespace T = TuningJson;
  TintPaletteColors palette = DefaultTintPalette();
  try {
    const nlohmann::json root = T::Parse(text, fileName);
    if (!root.is_object()) T::Fail(text, fileName, "", "", "an object of colour categories at the top");
    for (const auto& [name, entries] : root.items()) {
      try {
        const std::optional<ColorVariantCategories> category = CategoryNamed(name);
        if (!category)
          T::Fail(text, fileName, name, name,
                  "a category: BubbleColorTypes, RarityColorTypes, EquippedBubbleTypes or BubbleColorWithGreyTypes");
        if (!entries.is_object()) T::Fail(text, fileName, name, name, "an object of colours by index name");
        ReadCategory(text, fileName, *category, name, entries, palette.categories[Slot(*category)], faults);
      } catch (const DataError& fault) {
        faults.push_back(fault);
      }
    }
  } catch (const DataError& fault) {
    // Reached when the text does not parse or its top is not an object; faults inside a category
    // were already caught in the loop.
    faults.push_back(fault);
    return DefaultTintPalette();
  }
  return palette;
}

}  // namespace popfall
