// The kinds of things the draw list holds, with their sorting and space.
#pragma once

#include <cstdint>
#include <limits>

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

enum class TextAlign : uint8_t { Left, Center, Right };
enum class TextVAlign : uint8_t { Top, Middle, Bottom };

// Shaped by the backend (right-to-left and complex scripts included).
// `position` is the anchor: align picks which edge of the text block sits on it.
struct TextDraw {
  Vec2 position{};
  float fontSize = 48;  // em size in the item's space units (canvas pixels or world units)
  Color color = Color::White();
  TextAlign align = TextAlign::Center;
  TextVAlign valign = TextVAlign::Middle;
  float maxWidth = 0;  // > 0 wraps lines at this width
  bool bold = false;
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
