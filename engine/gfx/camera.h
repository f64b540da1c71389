// Orthographic world camera: world units, y up, shown across the whole canvas.
#pragma once

#include "engine/core/math.h"
#include "engine/gfx/letterbox.h"

namespace engine {

struct Camera {
  // The default shows a portrait world 6.3 units wide and 11.2 high.
  static constexpr float DEFAULT_HALF_HEIGHT = 5.6f;

  Vec2 center{};
  float halfHeight = DEFAULT_HALF_HEIGHT;

  float HalfWidth() const { return halfHeight * (CANVAS_WIDTH / CANVAS_HEIGHT); }
  float CanvasPixelsPerUnit() const { return CANVAS_HEIGHT / (2.0f * halfHeight); }
  // Sets halfHeight so the view is exactly `width` world units across.
  void FitWidth(float width) { halfHeight = width * 0.5f * (CANVAS_HEIGHT / CANVAS_WIDTH); }

  Vec2 WorldToCanvas(Vec2 world) const {
    float ppu = CanvasPixelsPerUnit();
    return {CANVAS_WIDTH * 0.5f + (world.x - center.x) * ppu, CANVAS_HEIGHT * 0.5f - (world.y - center.y) * ppu};
  }
  Vec2 CanvasToWorld(Vec2 canvas) const {
    float ppu = CanvasPixelsPerUnit();
    return {center.x + (canvas.x - CANVAS_WIDTH * 0.5f) / ppu, center.y - (canvas.y - CANVAS_HEIGHT * 0.5f) / ppu};
  }
  // The visible world rectangle (minimum corner bottom-left).
  Rect ViewRect() const { return {center.x - HalfWidth(), center.y - halfHeight, 2 * HalfWidth(), 2 * halfHeight}; }
};

}  // namespace engine
