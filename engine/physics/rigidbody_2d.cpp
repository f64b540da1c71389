// Kinematic body component: creating the body, attaching the collider, syncing with the transform.
#include "engine/physics/rigidbody_2d.h"

#include "engine/engine.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/physics_2d.h"
#include "engine/scene/game_object.h"

namespace engine {

// Mirrors a game object's transform and settings into a body of the physics world. Awake creates
// the body, the enable state decides whether it is simulated, and OnDestroy removes it.
// PushTransform hands outside transform changes to the body, and PullTransform copies the
// simulated result back. Both rely on writtenPosition_, the last position synced, to tell an
// outside move from their own writes.
Physics2D& Rigidbody2D::physics() const { return engine().Service<Physics2D>(); }

void Rigidbody2D::Awake() {
  Physics2D& p = physics();
  Vec2 position = transform().Position();
  // Starts unsimulated; ApplySimulated switches it on once the component is active and enabled.
  id_ = p.world().CreateBody({.position = position,
                              .velocity = velocity_,
                              .acceleration = acceleration_,
                              .simulated = false,
                              .userData = gameObject().handle().Pack()});
  if (id_.IsNull()) return;
  writtenPosition_ = position;
  p.Register(this);
  // Does nothing if the circle has no collider id yet; AttachIfCircle then has to be called again
  // once it has one.
  if (auto* circle = gameObject().GetComponent<CircleCollider2D>()) AttachIfCircle(*circle);
}

void Rigidbody2D::OnEnable() { ApplySimulated(); }

void Rigidbody2D::OnDisable() { physics().world().SetBodySimulated(id_, false); }

void Rigidbody2D::OnDestroy() {
  if (id_.IsNull()) return;
  physics().Unregister(this);
  physics().world().DestroyBody(id_);
  id_ = {};
}

void Rigidbody2D::AttachIfCircle(Collider2D& collider) {
  if (id_.IsNull() || collider.id().IsNull() || !dynamic_cast<CircleCollider2D*>(&collider)) return;
  PhysicsWorld& world = physics().world();
  // The body must be at the transform first, because AttachCollider measures the offset from the
  // body's current position.
  world.SetBodyPosition(id_, transform().Position());
  world.AttachCollider(id_, collider.id());
}

Vec2 Rigidbody2D::velocity() const {
  const Body* body = id_.IsNull() ? nullptr : physics().world().GetBody(id_);
  return body ? body->velocity : velocity_;
}

void Rigidbody2D::SetVelocity(Vec2 velocity) {
  // Kept even without a body, so a velocity set before Awake is passed to CreateBody.
  velocity_ = velocity;
  if (!id_.IsNull()) physics().world().SetBodyVelocity(id_, velocity);
}

void Rigidbody2D::SetAcceleration(Vec2 acceleration) {
  acceleration_ = acceleration;
  if (!id_.IsNull()) physics().world().SetBodyAcceleration(id_, acceleration);
}

void Rigidbody2D::SetSimulated(bool simulated) {
  simulated_ = simulated;
  ApplySimulated();
}

void Rigidbody2D::ApplySimulated() {
  // simulated_ holds the requested state, so disabling and enabling again restores it.
  if (!id_.IsNull()) physics().world().SetBodySimulated(id_, simulated_ && IsActiveAndEnabled());
}

void Rigidbody2D::MovePosition(Vec2 position) {
  transform().SetPosition(position);
  // Recorded so that the next PushTransform does not take this move for an outside one and
  // teleport again.
  writtenPosition_ = transform().Position();
  if (!id_.IsNull()) physics().world().SetBodyPosition(id_, writtenPosition_);
}

Vec2 Rigidbody2D::InterpolatedPosition() const {
  auto p = id_.IsNull() ? std::nullopt : physics().world().InterpolatedPosition(id_, time().fixedAlpha);
  return p ? *p : transform().Position();
}

void Rigidbody2D::PushTransform(PhysicsWorld& world) {
  Vec2 now = transform().Position();
  // Compared exactly, so an untouched transform causes no teleport, which would collapse the
  // body's previous position onto its current one.
  if (now.x != writtenPosition_.x || now.y != writtenPosition_.y) {
    world.SetBodyPosition(id_, now);
    writtenPosition_ = now;
  }
}

void Rigidbody2D::PullTransform(PhysicsWorld& world) {
  const Body* body = world.GetBody(id_);
  // An unsimulated body is not moved by Step, so the transform keeps its own value.
  if (!body || !body->simulated) return;
  transform().SetPosition(body->position);
  // Read back: the parent chain may round, and the next push must not see that as a move.
  writtenPosition_ = transform().Position();
  // Velocity may have been changed through the world by game code.
  velocity_ = body->velocity;
}

}  // namespace engine
