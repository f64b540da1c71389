// What laying out a block of text gave: its size, the fit chosen, what is missing.
#pragma once

#include "engine/core/math.h"

namespace engine {

struct TextMetrics {
  Vec2 size{};            // the laid-out block in pixels (logical extents)
  float pixelSize = 0;    // the em size used, after any shrinking
  int lines = 0;
  bool ellipsized = false;
  bool overflows = false;  // the block is larger than the rect even so
  int missingGlyphs = 0;   // characters that no font could show, over the whole text

  // Shown whole, inside its rect, with every glyph.
  bool Fits() const { return !ellipsized && !overflows && missingGlyphs == 0; }
};

}  // namespace engine
