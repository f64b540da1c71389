// Fits the reference canvas into a surface, keeping its shape.
#include "engine/gfx/letterbox.h"

namespace engine {

Letterbox Letterbox::Fit(Vec2 surfaceSize) {
  Letterbox box;
  box.surfaceSize = surfaceSize;
  if (surfaceSize.x <= 0 || surfaceSize.y <= 0) {
    // A minimised window: keep conversions finite.
    box.scale = 1;
    return box;
  }
  box.scale = std::min(surfaceSize.x / CANVAS_WIDTH, surfaceSize.y / CANVAS_HEIGHT);
  box.offset = {(surfaceSize.x - CANVAS_WIDTH * box.scale) * 0.5f, (surfaceSize.y - CANVAS_HEIGHT * box.scale) * 0.5f};
  return box;
}

}  // namespace engine
