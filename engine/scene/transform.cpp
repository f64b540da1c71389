// World-space conversions through the parent chain.
#include "engine/scene/transform.h"

#include "engine/scene/game_object.h"

namespace engine {

// Turns local position, rotation and scale into world values by recursing through the parent's
// transform up to the root, where local values already are world values. Setters run the inverse
// against the parent and store only local fields. Nothing is cached, so a parent's change shows on
// the next read.
Vec2 Transform::Position() const {
  return parent_ ? parent_->transform().TransformPoint(localPosition) : localPosition;
}

void Transform::SetPosition(Vec2 world) {
  localPosition = parent_ ? parent_->transform().InverseTransformPoint(world) : world;
}

float Transform::Rotation() const {
  return parent_ ? parent_->transform().Rotation() + localRotation : localRotation;
}

void Transform::SetRotation(float worldDegrees) {
  localRotation = parent_ ? worldDegrees - parent_->transform().Rotation() : worldDegrees;
}

Vec2 Transform::LossyScale() const {
  if (!parent_) return localScale;
  Vec2 p = parent_->transform().LossyScale();
  return {p.x * localScale.x, p.y * localScale.y};
}

Vec2 Transform::TransformPoint(Vec2 local) const {
  Vec2 s = LossyScale();
  return Position() + Vec2{local.x * s.x, local.y * s.y}.Rotated(Rotation());
}

Vec2 Transform::InverseTransformPoint(Vec2 world) const {
  Vec2 s = LossyScale();
  Vec2 d = (world - Position()).Rotated(-Rotation());
  // An axis scaled to 0 cannot be undone, so its local coordinate becomes 0 instead of a division
  // by zero.
  return {s.x != 0 ? d.x / s.x : 0, s.y != 0 ? d.y / s.y : 0};
}

}  // namespace engine
