// Polyline submission in world or object space.
#include "engine/gfx/line_renderer.h"

#include "engine/scene/game_object.h"

namespace engine {

// Hands a polyline of two or more points to the draw list, world points unchanged and local ones
// through the object's transform into scratch_, which is reused between frames.
void LineRenderer::Submit(DrawList& list) {
  if (points.size() < 2) return;
  if (useWorldSpace) {
    list.AddLine(Order(), points, width, startColor, endColor, loop);
    return;
  }
  const Transform& t = transform();
  scratch_.resize(points.size());
  for (size_t i = 0; i < points.size(); ++i) scratch_[i] = t.TransformPoint(points[i]);
  list.AddLine(Order(), scratch_, width, startColor, endColor, loop);
}

}  // namespace engine
