// Draws a polyline of a given width, in local or world coordinates.
#pragma once

#include <vector>

#include "engine/gfx/renderer.h"

namespace engine {

class LineRenderer : public Renderer {
 public:
  std::vector<Vec2> points;
  bool useWorldSpace = true;  // false: points move with the object
  float width = 0.05f;
  Color startColor = Color::White();
  Color endColor = Color::White();
  bool loop = false;

  void Submit(DrawList& list) override;

 private:
  std::vector<Vec2> scratch_;
};

}  // namespace engine
