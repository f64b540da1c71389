// The edge-shrink arithmetic.
#include "game/ui/edge_shrink_rules.h"

#include <algorithm>
#include <cmath>

namespace popfall {

namespace {

float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

}  // namespace

float ScrollShrinkScale(float offset, float halfViewport, const EdgeShrinkSettings& settings) {
  const float proximity = settings.edgeShrinkProximity;
  // With half 300, proximity 100 and offset 250, the nearer edge is 50 away and the scale is 0.5.
  // Past the edge the distance is negative and clamps to 0, which gives minScale.
  const float toNearEdge = std::clamp(std::min(halfViewport + offset, halfViewport - offset), 0.0f, proximity);
  return std::clamp(toNearEdge / proximity, settings.minScale, settings.maxScale);
}

EdgeValue ShrinkScrollEdgeValue(float at, float leftLimit, float rightLimit, float proximity) {
  EdgeValue out;
  if (at < leftLimit + proximity) {
    // With limit 0 and proximity 100, a centre at 100 gives 0.5, one at 55 gives 0.05 with the
    // arrow due, and one at 50 or less gives 0. This side is tested first, so it wins where the
    // two zones overlap.
    out.value = Clamp01((at - leftLimit) / proximity - 0.5f);
    out.leftArrowDue = out.value <= 0.1f;
  } else if (at > rightLimit - proximity) {
    // The mirror of the left side: 100 short of the limit gives 0.5, 55 short gives 0.95, 50 or
    // less gives 1.
    out.value = Clamp01(1.5f - (rightLimit - at) / proximity);
    out.rightArrowDue = out.value >= 0.9f;
  }
  return out;
}

float EdgeValueScale(float value, const EdgeShrinkSettings& settings) {
  // Before the bounds, 0.5 gives 1, 0.25 and 0.75 give 0.5, and 0 and 1 give 0.
  return std::clamp(1 - 2 * std::fabs(value - 0.5f), settings.minScale, settings.maxScale);
}

}  // namespace popfall
