// Interface a component implements to hear about its object's trigger overlaps and contacts.
#pragma once

#include "engine/core/math.h"
#include "engine/physics/physics_types.h"
#include "engine/scene/handle.h"

namespace engine {

class Collider2D;

// What one side of a trigger pair or contact is told about the other. Colliders
// made by components carry their object's handle as user data; `other` is that
// handle (for a collider made straight in the world, its raw user data
// unpacked). otherCollider is null when the other collider has been destroyed
// or belongs to no component.
struct TriggerInfo2D {
  Collider2D* collider = nullptr;  // this object's collider in the pair
  ColliderId otherId;
  ObjectHandle other;
  Collider2D* otherCollider = nullptr;
};

struct ContactInfo2D {
  Collider2D* collider = nullptr;
  ColliderId otherId;
  ObjectHandle other;
  Collider2D* otherCollider = nullptr;
  Vec2 point;
  Vec2 normal;  // from the other collider towards this object
};

// Delivered after each fixed step to every enabled component on an active
// object that implements it: trigger enters and exits once each, and a
// contact each step a body was stopped (to the body's object and the other).
class PhysicsListener {
 public:
  virtual ~PhysicsListener() = default;
  virtual void OnTriggerEnter2D(const TriggerInfo2D&) {}
  virtual void OnTriggerExit2D(const TriggerInfo2D&) {}
  virtual void OnContact2D(const ContactInfo2D&) {}
};

}  // namespace engine
