// Kinematic body component: moves its object by velocity in swept fixed steps, carrying its circle collider.
#pragma once

#include "engine/physics/physics_types.h"
#include "engine/scene/component.h"

namespace engine {

class Collider2D;
class Physics2D;
class PhysicsWorld;

// The body is made in Awake at the object's position and simulated while the
// component is enabled on an active object. The object's circle collider
// rides on it and is swept with it; a box or edge collider on the same object
// just follows the transform at each step. Moving the transform from game
// code teleports the body at the next step; after each step the body's
// position is written back to the transform.
class Rigidbody2D : public Component {
 public:
  explicit Rigidbody2D(Vec2 velocity = {}) : velocity_(velocity) {}

  BodyId id() const { return id_; }
  Vec2 velocity() const;
  void SetVelocity(Vec2 velocity);
  Vec2 acceleration() const { return acceleration_; }
  void SetAcceleration(Vec2 acceleration);
  // False: the body stays where it is (it still carries its collider).
  bool simulated() const { return simulated_; }
  void SetSimulated(bool simulated);
  // Moves the object and body at once, without sweeping or interpolating.
  void MovePosition(Vec2 position);
  // Where to draw the object this frame: between the last two fixed steps.
  Vec2 InterpolatedPosition() const;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  friend class Collider2D;
  friend class Physics2D;
  Physics2D& physics() const;
  void AttachIfCircle(Collider2D& collider);
  void PushTransform(PhysicsWorld& world);
  void PullTransform(PhysicsWorld& world);
  void ApplySimulated();

  BodyId id_;
  Vec2 velocity_;
  Vec2 acceleration_;
  bool simulated_ = true;
  Vec2 writtenPosition_;  // the transform position last written from the body
};

}  // namespace engine
