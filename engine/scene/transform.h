// Position, rotation and scale of a scene object relative to its parent.
#pragma once

#include <vector>

#include "engine/core/math.h"

namespace engine {

class GameObject;

class Transform {
 public:
  explicit Transform(GameObject* owner) : owner_(owner) {}

  Vec2 localPosition{};
  float localRotation = 0;  // degrees, counter-clockwise
  Vec2 localScale{1, 1};

  Vec2 Position() const;          // world space
  void SetPosition(Vec2 world);
  float Rotation() const;         // world degrees
  void SetRotation(float worldDegrees);
  Vec2 LossyScale() const;
  Vec2 TransformPoint(Vec2 local) const;
  Vec2 InverseTransformPoint(Vec2 world) const;

  GameObject* Parent() const { return parent_; }
  const std::vector<GameObject*>& Children() const { return children_; }
  GameObject* owner() const { return owner_; }

 private:
  friend class GameObject;
  friend class World;
  GameObject* owner_;
  GameObject* parent_ = nullptr;
  std::vector<GameObject*> children_;
};

}  // namespace engine
