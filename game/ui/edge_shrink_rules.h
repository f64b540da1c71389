// How far items of a scrolling list shrink as they near its edges: the two
// effects' settings (read from a widget's "edgeShrink" in its layout) and the
// arithmetic that turns an item's position into its scale.
#pragma once

#include <string>

#include "game/core/enum_names.h"

namespace popfall {

// ScrollShrink.Directions and ShrinkScrollEdgeItems.Directions (the same values).
#define POPFALL_SHRINK_DIRECTIONS_(X) X(Horizontal, 0) X(Vertical, 1)
POPFALL_ENUM(ShrinkDirection, "Directions", POPFALL_SHRINK_DIRECTIONS_)
#undef POPFALL_SHRINK_DIRECTIONS_

// Which of the two effects a list has.
#define POPFALL_EDGE_SHRINK_EFFECTS_(X) X(ScrollShrink, 0) X(ShrinkScrollEdgeItems, 1)
POPFALL_ENUM(EdgeShrinkEffect, "EdgeShrinkEffect", POPFALL_EDGE_SHRINK_EFFECTS_)
#undef POPFALL_EDGE_SHRINK_EFFECTS_

struct EdgeShrinkSettings {
  static constexpr float DEFAULT_PROXIMITY = 100;

  EdgeShrinkEffect effect = EdgeShrinkEffect::ScrollShrink;
  ShrinkDirection direction = ShrinkDirection::Vertical;
  float edgeShrinkProximity = DEFAULT_PROXIMITY;  // canvas px, above 0
  float minScale = 0;                             // 0 <= minScale <= maxScale
  float maxScale = 1;
  // References of the widgets that say "more this way" (left/top, right/bottom); empty: none.
  std::string leftArrow, rightArrow;
};

// ScrollShrink: the scale of an item whose centre lies `offset` from the
// viewport's centre along the axis, `halfViewport` being half the viewport's
// length there. It falls from maxScale as the centre comes within the
// proximity of the nearer edge, to minScale on the edge and beyond.
float ScrollShrinkScale(float offset, float halfViewport, const EdgeShrinkSettings& settings);

// ShrinkScrollEdgeItems: an item's value on the shrink curve, 0.5 at rest,
// falling to 0 as it leaves by the left (top) limit and rising to 1 as it
// leaves by the right (bottom) one; `at` is its centre measured from the
// frame's left (top) edge, items past a limit count as near it. An arrow is
// due when an item has reached the last tenth of the curve on its side.
struct EdgeValue {
  float value = 0.5f;
  bool leftArrowDue = false;
  bool rightArrowDue = false;
};
EdgeValue ShrinkScrollEdgeValue(float at, float leftLimit, float rightLimit, float proximity);

// The uniform scale of an item without a shrink animation of its own: full at
// rest (0.5) and nothing at either end of the curve, within the settings' bounds.
float EdgeValueScale(float value, const EdgeShrinkSettings& settings);

}  // namespace popfall
