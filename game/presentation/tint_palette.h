// The interface's tint palette: for each colour category the colour of each of
// its indices (data: resources/Tuning/palette.json over the defaults here), and
// the index the category shows now. Widgets that follow a category re-tint when
// its index changes, so the accent of the screens is the current character's.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "game/core/ball_types.h"
#include "game/core/character_types.h"
#include "game/core/data_error.h"
#include "game/core/ui_types.h"

namespace engine {
class Engine;
class Resources;
}  // namespace engine

namespace popfall {

inline constexpr std::size_t TINT_CATEGORIES = 4;
inline constexpr std::string_view TINT_PALETTE_TUNING = "Tuning/palette.json";
// Locked and unavailable, in every category that has it.
inline constexpr int TINT_GREY = static_cast<int>(BubbleColorTypes::Grey);

// The colours of every category, indexed as its enumeration: BubbleColorTypes
// names the indices of categories 0, 2 and 3, RarityColorTypes those of 1.
struct TintPaletteColors {
  std::array<std::vector<engine::Color>, TINT_CATEGORIES> categories;

  // The colour at an index; one outside the category is its grey (or its first).
  engine::Color At(ColorVariantCategories category, int index) const;
};

// A character's colour as a palette index: Red … Pink (1-6) are 0-5, anything else grey.
constexpr int TintIndexOf(BallColors color) {
  return color >= BallColors::Red && color <= BallColors::Pink ? static_cast<int>(color) - 1 : TINT_GREY;
}

// The shipped look when no file says otherwise: each colour is dark enough for
// white text on it and for text of its colour on a card.
TintPaletteColors DefaultTintPalette();

// The names of a category's indices, in index order.
std::vector<std::string_view> TintIndexNames(ColorVariantCategories category);

// A palette text over the defaults: {"Category": {"IndexName": "#RRGGBB", ...}, ...}
// ("#RRGGBBAA" also). Colours only tint the screens, so a bad entry never stops
// a launch: each is one line in `faults` (file:line and what was expected) and
// keeps its default; a text that is not an object of categories is one fault.
TintPaletteColors ParseTintPalette(std::string_view text, std::string_view fileName, std::vector<DataError>& faults);

// Something on screen that shows a category's colour (a tinted widget).
class TintFollower {
 public:
  virtual ~TintFollower() = default;
  virtual void Retint() = 0;
  ColorVariantCategories category = ColorVariantCategories::BubbleColorTypes;
};

// The palette of one engine: its colours, each category's index and who follows them.
class TintPalette {
 public:
  static TintPalette& Of(engine::Engine& engine);

  // Reads the shipped file (absent: the defaults); a bad entry is one error line.
  void Load(engine::Resources& resources);
  void Use(TintPaletteColors colors);
  const TintPaletteColors& colors() const { return colors_; }

  int GlobalIndex(ColorVariantCategories category) const;
  // Re-tints every follower of the category when the index changes.
  void SetGlobalIndex(ColorVariantCategories category, int index);
  engine::Color Current(ColorVariantCategories category) const { return colors_.At(category, GlobalIndex(category)); }
  engine::Color ColorOf(ColorVariantCategories category, int index) const { return colors_.At(category, index); }

  void Follow(TintFollower* follower);
  void Unfollow(TintFollower* follower);

 private:
  void RetintAll(std::optional<ColorVariantCategories> only);

  TintPaletteColors colors_ = DefaultTintPalette();
  // Until a character is shown: the style's purple, the colour the screens were drawn in.
  std::array<int, TINT_CATEGORIES> index_{static_cast<int>(BubbleColorTypes::Purple), 0,
                                          static_cast<int>(BubbleColorTypes::Purple),
                                          static_cast<int>(BubbleColorTypes::Purple)};
  std::vector<TintFollower*> followers_;
};

// The current accent of the screens: category 0's colour.
engine::Color AccentColor(engine::Engine& engine);

}  // namespace popfall
