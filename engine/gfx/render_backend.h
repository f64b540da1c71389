// What a backend implements to draw a sorted draw list and to measure text.
#pragma once

#include <string_view>

#include "engine/core/math.h"
#include "engine/gfx/camera.h"
#include "engine/gfx/draw_list.h"
#include "engine/gfx/letterbox.h"
#include "engine/gfx/text_metrics.h"

namespace engine {

// How one frame maps onto the backend's surface.
struct RenderView {
  Letterbox letterbox;
  Camera camera;
  ScreenEffect effect;
  Color clearColor = Color::Rgb(0x101018);  // inside the canvas, before any item
  Color barColor = Color::Black();          // outside the canvas

  Vec2 CanvasToSurface(Vec2 canvas) const { return letterbox.CanvasToSurface(canvas); }
  Vec2 WorldToSurface(Vec2 world) const { return letterbox.CanvasToSurface(camera.WorldToCanvas(world)); }
  Vec2 ToSurface(Space space, Vec2 p) const { return space == Space::World ? WorldToSurface(p) : CanvasToSurface(p); }
  // Surface pixels per unit of the space (world unit or canvas pixel).
  float PixelsPerUnit(Space space) const {
    return letterbox.scale * (space == Space::World ? camera.CanvasPixelsPerUnit() : 1.0f);
  }
};

class RenderBackend {
 public:
  virtual ~RenderBackend() = default;
  virtual void Render(const DrawList& list, const RenderView& view) = 0;
  // Size of the shaped text block for a font size, in the same units as fontSize.
  virtual Vec2 MeasureText(std::string_view text, float fontSize, float maxWidth, bool bold) = 0;
  // The block a draw-list text item would make (its fit, lines and missing
  // glyphs too), in the style's units. Backends without a text engine answer
  // from MeasureText.
  virtual TextMetrics LayoutText(std::string_view text, const TextDraw& style) {
    TextMetrics m;
    m.size = MeasureText(text, style.fontSize, style.maxWidth, style.bold);
    m.pixelSize = style.fontSize;
    m.lines = 1;
    return m;
  }
};

}  // namespace engine
