// The kinds of things the draw list holds, with their sorting and space.
#pragma once

#include <cstdint>
#include <limits>
#include <string_view>

#include "engine/core/math.h"
#include "engine/res/image.h"

namespace engine {

// World items are in world units through the camera; canvas items are in
// reference canvas pixels (1080 × 1920, y down).
enum class Space : uint8_t { World, Canvas };

enum class DrawKind : uint8_t { Sprite, Mesh, Line, Text, Particles };
constexpr int DRAW_KIND_COUNT = 5;

// Conventional sorting layers; any int works, these keep modules in step.
namespace sorting_layers {
constexpr int BACKGROUND = -100;
constexpr int DEFAULT = 0;
constexpr int FOREGROUND = 100;
constexpr int EFFECTS = 200;
constexpr int UI = 1000;
constexpr int OVERLAY = 5000;  // debug overlays above everything
}  // namespace sorting_layers

// Where an item goes: items draw by layer, then order in layer, then submission.
struct DrawOrder {
  Space space = Space::World;
  int layer = 0;
  int order = 0;
};

// A quad: centre, size and rotation (degrees, counter-clockwise in world space;
// clockwise-looking in canvas space, where y runs down).
struct SpriteDraw {
  TextureId texture = NO_TEXTURE;  // none: a flat rectangle of the tint colour
  Vec2 center{};
  Vec2 size{1, 1};
  float rotation = 0;
  Color tint = Color::White();
  Rect uv{0, 0, 1, 1};  // texture coordinates, origin top-left of the image
  bool flipX = false;
  bool flipY = false;

  // A sprite covering rect (x, y the minimum corner in the item's space).
  static SpriteDraw FromRect(TextureId texture, Rect rect, Color tint = Color::White()) {
    SpriteDraw s;
    s.texture = texture;
    s.center = rect.Center();
    s.size = {rect.w, rect.h};
    s.tint = tint;
    return s;
  }
};

struct Vertex {
  Vec2 position{};
  Color color = Color::White();
  Vec2 uv{};
};

// Left, Center and Right are edges of the page; Start and End follow the
// text's language (Start is the right edge for a right-to-left language).
enum class TextAlign : uint8_t { Left, Center, Right, Start, End };
enum class TextVAlign : uint8_t { Top, Middle, Bottom };

// The two font choices of a label: the regular family, or the extra family a
// language may ask for (the looped Thai and Naskh Arabic forms).
enum class TextFont : uint8_t { Regular, ExtraSupport };

// A BCP 47 language code ("ar", "zh-TW"), empty when unknown. It picks the
// paragraph direction, the alignment of Start and End, and the CJK forms.
struct TextLanguage {
  static constexpr size_t CAPACITY = 11;
  char code[CAPACITY + 1] = {};

  constexpr TextLanguage() = default;
  // Codes longer than CAPACITY are cut: no language code we ship is that long.
  constexpr explicit TextLanguage(std::string_view c) {
    for (size_t i = 0; i < c.size() && i < CAPACITY; ++i) code[i] = c[i];
  }
  constexpr std::string_view view() const { return std::string_view(code); }
  constexpr bool empty() const { return code[0] == 0; }
  friend constexpr bool operator==(const TextLanguage& a, const TextLanguage& b) { return a.view() == b.view(); }
};

// True for the languages written right to left (Arabic, Hebrew, Persian, Urdu).
bool IsRightToLeftLanguage(TextLanguage language);
// Start and End made into page edges for the language; the others unchanged.
TextAlign PhysicalAlign(TextAlign align, TextLanguage language);

// Laid out by the text engine: bidirectional text, font fallback per script,
// Thai word breaks. `position` is the anchor: align picks which edge of the
// text block sits on it.
struct TextDraw {
  Vec2 position{};
  float fontSize = 48;  // em size in the item's space units (canvas pixels or world units)
  Color color = Color::White();
  TextAlign align = TextAlign::Center;
  TextVAlign valign = TextVAlign::Middle;
  float maxWidth = 0;  // > 0 wraps lines at this width
  bool bold = false;
  // With fit, the text keeps inside maxWidth × maxHeight: it shrinks to at
  // most 80 % of fontSize, then takes a second line if the height allows,
  // then ends in an ellipsis.
  bool fit = false;
  float maxHeight = 0;
  TextFont font = TextFont::Regular;
  TextLanguage language;
};

struct Particle {
  Vec2 position{};
  float size = 0.1f;
  float rotation = 0;
  Color color = Color::White();
};

// One entry of the sorted list; `index` points into the per-kind arrays.
struct DrawItem {
  DrawKind kind;
  Space space;
  int16_t clip;  // index into the clip rectangles, -1 for none
  int layer;
  int order;
  uint32_t sequence;
  uint32_t index;
};

// Dim (0..1 towards black) and desaturate (0..1 towards grey) applied over every
// item below `belowLayer`, for paused and modal states.
struct ScreenEffect {
  float dim = 0;
  float desaturate = 0;
  int belowLayer = sorting_layers::UI;
  bool Active() const { return dim > 0.001f || desaturate > 0.001f; }
};

}  // namespace engine
