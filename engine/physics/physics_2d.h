// The engine's physics service: owns the PhysicsWorld, keeps collider and body components in step with their transforms.
#pragma once

#include <vector>

#include "engine/physics/physics_listener.h"
#include "engine/physics/physics_world.h"

namespace engine {

class Engine;
class Collider2D;
class Rigidbody2D;
class Component;

// Reached as engine.Service<Physics2D>(); made on first use, it hooks itself
// after each fixed step (after FixedUpdate): transforms are pushed into the
// world, the world steps, bodies write their positions back to their
// transforms, and the step's events go to PhysicsListener components.
class Physics2D {
 public:
  explicit Physics2D(Engine& engine);
  Physics2D(const Physics2D&) = delete;
  Physics2D& operator=(const Physics2D&) = delete;

  PhysicsWorld& world() { return world_; }
  const PhysicsWorld& world() const { return world_; }

  // Pushes every collider's and body's transform, scale and layer into the
  // world. Runs before each step; call it before a query that must see objects
  // moved earlier in this frame.
  void SyncTransforms();
  void FixedStep(float dt);

  // The component that owns a collider; null for a stale id or a raw collider.
  Collider2D* FindCollider(ColliderId id) const;

 private:
  friend class Collider2D;
  friend class Rigidbody2D;
  void Register(Collider2D* collider);
  void Unregister(Collider2D* collider);
  void Register(Rigidbody2D* body);
  void Unregister(Rigidbody2D* body);

  void Dispatch();
  void DeliverTrigger(const TriggerEvent& event, bool enter);
  void DeliverContact(const ContactEvent& event);
  template <class Info, class Call>
  void Deliver(ColliderId own, Info info, Call&& call);

  Engine& engine_;
  PhysicsWorld world_;
  std::vector<Collider2D*> colliders_;  // by collider slot index
  std::vector<Rigidbody2D*> bodies_;    // by body slot index
  std::vector<PhysicsListener*> scratchListeners_;
};

}  // namespace engine
