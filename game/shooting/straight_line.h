// A line drawn through the positions of a container's child nodes (aim guides, menu decorations).
#pragma once

#include <vector>

#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace engine {
class GameObject;
class LineRenderer;
}  // namespace engine

namespace popfall {

class StraightLine : public engine::Component {
 public:
  engine::GameObject* pointContainer = nullptr;  // null: this object
  bool autoUpdate = false;
  bool loop = false;
  engine::Vec2 offset{};
  engine::LineRenderer* line = nullptr;  // null: the renderer on this object
  std::vector<engine::Vec2> points;

  void OnEnable() override { UpdatePosition(); }
  void Update() override {
    if (autoUpdate) UpdatePosition();
  }
  void UpdatePosition();
};

}  // namespace popfall
