// Rebuilds the point list from the container's children, in order.
#include "game/shooting/straight_line.h"

#include "engine/gfx/line_renderer.h"
#include "engine/scene/game_object.h"

namespace popfall {

void StraightLine::UpdatePosition() {
  engine::GameObject* container = pointContainer ? pointContainer : &gameObject();
  points.clear();
  for (engine::GameObject* child : container->transform().Children())
    points.push_back(child->transform().Position() + offset);
  // Closing the loop needs a first point; with no children there is nothing to close.
  if (loop && !points.empty()) points.push_back(points.front());
  engine::LineRenderer* target = line ? line : gameObject().GetComponent<engine::LineRenderer>();
  if (target) target->points = points;
}

}  // namespace popfall
