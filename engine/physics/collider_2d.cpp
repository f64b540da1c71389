// Collider components: creating their world colliders and keeping them in step with the transform.
#include "engine/physics/collider_2d.h"

#include <cmath>
#include <string>

#include "engine/core/log.h"
#include "engine/engine.h"
#include "engine/physics/physics_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/scene/game_object.h"

namespace engine {
namespace {

// Each component owns one world collider, created disabled in Awake, switched on and off by
// OnEnable and OnDisable, and destroyed in OnDestroy. In between, Sync carries changes from the
// object to the world: first the layer, then the shape through the subclass's SyncShape. The
// SyncShape overrides compare freshly computed world values with those the world holds, by exact
// float equality, and write only what differs. Setters for size, radius, offset and points
// therefore just store the value, which reaches the world at the next Sync.
bool Moved(Vec2 a, Vec2 b) { return a.x != b.x || a.y != b.y; }

}  // namespace

Physics2D& Collider2D::physics() const { return engine().Service<Physics2D>(); }

int Collider2D::ValidLayer() const {
  int layer = gameObject().layer;
  if (LayerBit(layer)) return layer;
  Log::Error("Physics: object '" + gameObject().name() + "' has layer " + std::to_string(layer) +
             ", outside 0.." + std::to_string(PHYSICS_LAYER_COUNT - 1) + "; its collider keeps layer " +
             std::to_string(layer_));
  return layer_;
}

void Collider2D::Awake() {
  Physics2D& p = physics();
  // Recorded even if the layer is out of range, so Sync does not log the same bad value again.
  seenLayer_ = gameObject().layer;
  layer_ = ValidLayer();
  ColliderDef def{.layer = layer_, .isTrigger = isTrigger_, .enabled = false, .userData = gameObject().handle().Pack()};
  id_ = CreateIn(p.world(), def);
  if (id_.IsNull()) {
    Log::Error("Physics: collider on object '" + gameObject().name() + "' could not be made");
    return;
  }
  // Registration files the component under its id's slot index, so id_ must be set first.
  p.Register(this);
  if (auto* body = gameObject().GetComponent<Rigidbody2D>()) body->AttachIfCircle(*this);
}

void Collider2D::OnEnable() {
  if (id_.IsNull()) return;
  // Colliders that are not active are skipped by SyncTransforms, so the shape may be stale here.
  // Syncing before enabling keeps it from taking part at its old place.
  Sync(physics().world());
  physics().world().SetColliderEnabled(id_, true);
}

void Collider2D::OnDisable() { physics().world().SetColliderEnabled(id_, false); }

void Collider2D::OnDestroy() {
  if (id_.IsNull()) return;
  // Unregister looks up the slot through id(), so it has to run before id_ is cleared.
  physics().Unregister(this);
  physics().world().DestroyCollider(id_);
  id_ = {};
}

void Collider2D::SetTrigger(bool isTrigger) {
  isTrigger_ = isTrigger;
  // Before Awake there is no collider yet; the stored flag is then passed on in the ColliderDef.
  if (!id_.IsNull()) physics().world().SetColliderTrigger(id_, isTrigger);
}

void Collider2D::Sync(PhysicsWorld& world) {
  if (gameObject().layer != seenLayer_) {
    seenLayer_ = gameObject().layer;
    int layer = ValidLayer();
    // layer_ changes only once the world accepts the new layer, so it keeps matching the world. If
    // an object goes from layer 3 to 40, the error is logged once and layer_ stays 3.
    if (layer != layer_ && world.SetColliderLayer(id_, layer)) layer_ = layer;
  }
  SyncShape(world);
}

float CircleCollider2D::WorldRadius() const {
  Vec2 s = transform().LossyScale();
  return radius() * std::max(std::fabs(s.x), std::fabs(s.y));
}

ColliderId CircleCollider2D::CreateIn(PhysicsWorld& world, const ColliderDef& def) {
  return world.CreateCircle(transform().TransformPoint(offset()), WorldRadius(), def);
}

void CircleCollider2D::SyncShape(PhysicsWorld& world) {
  const Collider* c = world.GetCollider(id());
  if (!c) return;
  float r = WorldRadius();
  if (r != c->shape.radius) world.SetCircleRadius(id(), r);
  Vec2 centre = transform().TransformPoint(offset());
  if (!Moved(centre, c->shape.centre)) return;
  if (BodyId body = c->body) {
    // The offset from the body changed: ride on it again from the new place.
    world.DetachCollider(body);
    world.SetColliderPosition(id(), centre);
    world.AttachCollider(body, id());
  } else {
    world.SetColliderPosition(id(), centre);
  }
}

Vec2 BoxCollider2D::HalfExtents() const {
  Vec2 s = transform().LossyScale();
  // Mirrored objects have negative scale, but box clamping needs extents of zero or more. Size (2,
  // 1) at scale (3, -1) gives (3, 0.5).
  return {std::fabs(size_.x * s.x) * 0.5f, std::fabs(size_.y * s.y) * 0.5f};
}

ColliderId BoxCollider2D::CreateIn(PhysicsWorld& world, const ColliderDef& def) {
  return world.CreateBox(transform().TransformPoint(offset()), HalfExtents(), transform().Rotation(), def);
}

void BoxCollider2D::SyncShape(PhysicsWorld& world) {
  const Collider* c = world.GetCollider(id());
  if (!c) return;
  Vec2 half = HalfExtents();
  float rotation = transform().Rotation();
  if (Moved(half, c->shape.halfExtents) || rotation != c->shape.rotation) world.SetBoxShape(id(), half, rotation);
  Vec2 centre = transform().TransformPoint(offset());
  if (Moved(centre, c->shape.centre)) world.SetColliderPosition(id(), centre);
}

ColliderId EdgeCollider2D::CreateIn(PhysicsWorld& world, const ColliderDef& def) {
  return world.CreateEdge(transform().TransformPoint(pointA_), transform().TransformPoint(pointB_), def);
}

void EdgeCollider2D::SyncShape(PhysicsWorld& world) {
  const Collider* c = world.GetCollider(id());
  if (!c) return;
  Vec2 a = transform().TransformPoint(pointA_), b = transform().TransformPoint(pointB_);
  if (Moved(a, c->shape.a) || Moved(b, c->shape.b)) world.SetEdgePoints(id(), a, b);
}

}  // namespace engine
