// The 1080 × 1920 reference canvas fitted (with bars) into any surface, and its conversions.
#pragma once

#include "engine/core/math.h"

namespace engine {

constexpr float CANVAS_WIDTH = 1080.0f;
constexpr float CANVAS_HEIGHT = 1920.0f;

// Canvas pixels have their origin top-left, y down. The canvas keeps its 9:16
// shape: it is scaled to fit the surface and centred, the rest are bars.
struct Letterbox {
  Vec2 surfaceSize{CANVAS_WIDTH, CANVAS_HEIGHT};
  float scale = 1;  // surface pixels per canvas pixel
  Vec2 offset{};    // surface position of the canvas origin

  static Letterbox Fit(Vec2 surfaceSize);

  Vec2 SurfaceToCanvas(Vec2 surface) const { return (surface - offset) / scale; }
  Vec2 CanvasToSurface(Vec2 canvas) const { return offset + canvas * scale; }
  // The canvas area on the surface, in surface pixels.
  Rect CanvasRect() const { return {offset.x, offset.y, CANVAS_WIDTH * scale, CANVAS_HEIGHT * scale}; }
  bool IsInsideCanvas(Vec2 canvas) const {
    return canvas.x >= 0 && canvas.y >= 0 && canvas.x <= CANVAS_WIDTH && canvas.y <= CANVAS_HEIGHT;
  }
};

}  // namespace engine
