// Collider and body bookkeeping of the physics world: creation, validation, setters and ids.
#include "engine/physics/physics_world.h"

#include <cmath>
#include <string>

#include "engine/core/log.h"

namespace engine {
namespace {

// Stores colliders and bodies in slot pools and keeps a broad-phase grid in step with the collider
// shapes. Geometry is validated before it is stored, so a refused call leaves the world as it was.
// A collider and the body it rides on hold each other's ids, and attaching, detaching and
// destroying update both sides of that link. Whatever changes a shape ends in Refresh, since the
// grid holds bounds computed at that moment. Body teleports reach the collider through
// MoveCollidersOf, which places it from the body position plus a stored offset.
constexpr float DEFAULT_CELL_SIZE = 0.75f;  // about one grid bubble across: fastest in the cast benchmark

bool Finite(Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

// Zero sizes pass, so a circle of radius 0 or a flat box is accepted. Each case tests only the
// fields its shape type uses, and the centre is tested for all of them.
bool CheckShape(const Shape& s, const char* kind) {
  bool ok = Finite(s.centre);
  switch (s.type) {
    case ShapeType::Circle:
      ok = ok && std::isfinite(s.radius) && s.radius >= 0;
      break;
    case ShapeType::Box:
      ok = ok && Finite(s.halfExtents) && s.halfExtents.x >= 0 && s.halfExtents.y >= 0 && std::isfinite(s.rotation);
      break;
    case ShapeType::Edge:
      ok = ok && Finite(s.a) && Finite(s.b);
      break;
  }
  if (!ok) Log::Error(std::string("Physics: ") + kind + " collider has a non-finite or negative size or position");
  return ok;
}

bool CheckLayer(int layer, const char* what) {
  // LayerBit gives 0 for a layer outside the range and a non-zero bit otherwise, so 0 and 31 pass
  // while -1 and 32 are logged and refused.
  if (LayerBit(layer)) return true;
  Log::Error(std::string("Physics: ") + what + " layer " + std::to_string(layer) + " is outside 0.." +
             std::to_string(PHYSICS_LAYER_COUNT - 1));
  return false;
}

}  // namespace

PhysicsWorld::PhysicsWorld() : PhysicsWorld(DEFAULT_CELL_SIZE) {}

PhysicsWorld::PhysicsWorld(float broadPhaseCellSize) : broadPhase_(broadPhaseCellSize) {}

ColliderId PhysicsWorld::Add(const Shape& shape, const ColliderDef& def, const char* kind) {
  // Checked before a slot is taken, so bad input costs no slot and the caller gets the null id.
  if (!CheckShape(shape, kind) || !CheckLayer(def.layer, kind)) return {};
  Collider c;
  c.shape = shape;
  c.layer = def.layer;
  c.isTrigger = def.isTrigger;
  c.enabled = def.enabled;
  c.userData = def.userData;
  auto handle = colliders_.Add(c);
  // Must follow the pool insertion, because Refresh reads the collider back from its slot. A new
  // collider has no body, so it is filed under its resting bounds.
  Refresh(handle.index);
  return {handle.index, handle.generation};
}

ColliderId PhysicsWorld::CreateCircle(Vec2 centre, float radius, const ColliderDef& def) {
  return Add(Shape::Circle(centre, radius), def, "circle");
}

ColliderId PhysicsWorld::CreateBox(Vec2 centre, Vec2 halfExtents, float rotationDegrees, const ColliderDef& def) {
  return Add(Shape::Box(centre, halfExtents, rotationDegrees), def, "box");
}

ColliderId PhysicsWorld::CreateEdge(Vec2 a, Vec2 b, const ColliderDef& def) {
  return Add(Shape::Edge(a, b), def, "edge");
}

bool PhysicsWorld::DestroyCollider(ColliderId id) {
  Collider* c = Find(id);
  if (!c) return false;
  // Clears the body's side of the link while the collider can still be read. Trigger pairs are
  // left alone here: the next Step no longer finds them and reports their exits from the stored
  // list.
  if (Body* body = bodies_.Get(c->body.index, c->body.generation)) body->collider = {};
  broadPhase_.Remove(id.index);
  return colliders_.Remove(id.index, id.generation);
}

const Collider* PhysicsWorld::GetCollider(ColliderId id) const { return colliders_.Get(id.index, id.generation); }

Collider* PhysicsWorld::Find(ColliderId id) { return colliders_.Get(id.index, id.generation); }

// A collider riding on a body is filed under the area it swept in the last
// step, so trigger checks and casts also find a body that passed right through.
void PhysicsWorld::Refresh(uint32_t index) { broadPhase_.Set(index, SweptBounds(*colliders_.At(index))); }

bool PhysicsWorld::SetColliderPosition(ColliderId id, Vec2 centre) {
  Collider* c = Find(id);
  if (!c || !Finite(centre)) return false;
  if (bodies_.Get(c->body.index, c->body.generation)) {
    // The body owns the position of a riding collider, so the move is turned into a body move.
    // With offset (1, 0), a centre of (5, 2) puts the body at (4, 2), and MoveCollidersOf then
    // brings the circle to (5, 2).
    return SetBodyPosition(c->body, centre - c->bodyOffset);
  }
  c->shape = c->shape.MovedTo(centre);
  Refresh(id.index);
  return true;
}

bool PhysicsWorld::SetColliderEnabled(ColliderId id, bool enabled) {
  Collider* c = Find(id);
  if (!c) return false;
  // The grid entry stays, since the flag is tested when pairs are considered. Disabling a collider
  // inside a trigger therefore yields an exit event at the next Step.
  c->enabled = enabled;
  return true;
}

bool PhysicsWorld::SetColliderLayer(ColliderId id, int layer) {
  Collider* c = Find(id);
  if (!c || !CheckLayer(layer, "collider")) return false;
  c->layer = layer;
  return true;
}

bool PhysicsWorld::SetColliderTrigger(ColliderId id, bool isTrigger) {
  Collider* c = Find(id);
  if (!c) return false;
  c->isTrigger = isTrigger;
  return true;
}

bool PhysicsWorld::SetColliderUserData(ColliderId id, uint64_t userData) {
  Collider* c = Find(id);
  if (!c) return false;
  c->userData = userData;
  return true;
}

bool PhysicsWorld::SetCircleRadius(ColliderId id, float radius) {
  Collider* c = Find(id);
  if (!c || c->shape.type != ShapeType::Circle) return false;
  // Rebuilt around the same centre, so the offset to a body it rides on stays right.
  Shape s = Shape::Circle(c->shape.centre, radius);
  if (!CheckShape(s, "circle")) return false;
  c->shape = s;
  Refresh(id.index);
  return true;
}

bool PhysicsWorld::SetBoxShape(ColliderId id, Vec2 halfExtents, float rotationDegrees) {
  Collider* c = Find(id);
  if (!c || c->shape.type != ShapeType::Box) return false;
  Shape s = Shape::Box(c->shape.centre, halfExtents, rotationDegrees);
  if (!CheckShape(s, "box")) return false;
  c->shape = s;
  Refresh(id.index);
  return true;
}

bool PhysicsWorld::SetEdgePoints(ColliderId id, Vec2 a, Vec2 b) {
  Collider* c = Find(id);
  if (!c || c->shape.type != ShapeType::Edge || c->body) return false;
  Shape s = Shape::Edge(a, b);
  if (!CheckShape(s, "edge")) return false;
  c->shape = s;
  Refresh(id.index);
  return true;
}

BodyId PhysicsWorld::CreateBody(const BodyDef& def) {
  if (!Finite(def.position) || !Finite(def.velocity) || !Finite(def.acceleration)) {
    Log::Error("Physics: body has a non-finite position, velocity or acceleration");
    return {};
  }
  Body body;
  // Equal positions make the interpolated position correct even before the first Step.
  body.position = body.previousPosition = def.position;
  body.velocity = def.velocity;
  body.acceleration = def.acceleration;
  body.simulated = def.simulated;
  body.userData = def.userData;
  auto handle = bodies_.Add(body);
  return {handle.index, handle.generation};
}

bool PhysicsWorld::DestroyBody(BodyId id) {
  if (!IsValid(id)) return false;
  // Has to come before the removal: DetachCollider needs the live body to find the collider, which
  // would otherwise keep the id of a body that is gone.
  DetachCollider(id);
  return bodies_.Remove(id.index, id.generation);
}

const Body* PhysicsWorld::GetBody(BodyId id) const { return bodies_.Get(id.index, id.generation); }

bool PhysicsWorld::AttachCollider(BodyId bodyId, ColliderId colliderId) {
  Body* body = bodies_.Get(bodyId.index, bodyId.generation);
  Collider* c = Find(colliderId);
  if (!body || !c) return false;
  if (c->shape.type != ShapeType::Circle) {
    Log::Error("Physics: only circle colliders can ride on a body");
    return false;
  }
  // Attaching the same pair again changes nothing, and the existing offset is kept.
  if (c->body == bodyId && body->collider == colliderId) return true;
  // Both old links are cut before the new one is written, so a body has at most one collider and a
  // collider at most one body.
  if (c->body) DetachCollider(c->body);
  DetachCollider(bodyId);
  body->collider = colliderId;
  c->body = bodyId;
  // A circle at (3, 1) on a body at (2, 1) gets offset (1, 0); when the body reaches (5, 1), the
  // circle is placed at (6, 1).
  c->bodyOffset = c->shape.centre - body->position;
  return true;
}

// Succeeds for a live body even when nothing is attached. The collider keeps its shape and place
// in the world.
bool PhysicsWorld::DetachCollider(BodyId bodyId) {
  Body* body = bodies_.Get(bodyId.index, bodyId.generation);
  if (!body) return false;
  if (Collider* c = Find(body->collider)) {
    c->body = {};
    c->bodyOffset = {};
  }
  body->collider = {};
  return true;
}

bool PhysicsWorld::SetBodyVelocity(BodyId id, Vec2 velocity) {
  Body* body = bodies_.Get(id.index, id.generation);
  if (!body || !Finite(velocity)) return false;
  body->velocity = velocity;
  return true;
}

bool PhysicsWorld::SetBodyAcceleration(BodyId id, Vec2 acceleration) {
  Body* body = bodies_.Get(id.index, id.generation);
  if (!body || !Finite(acceleration)) return false;
  body->acceleration = acceleration;
  return true;
}

bool PhysicsWorld::SetBodySimulated(BodyId id, bool simulated) {
  Body* body = bodies_.Get(id.index, id.generation);
  if (!body) return false;
  body->simulated = simulated;
  return true;
}

bool PhysicsWorld::SetBodyPosition(BodyId id, Vec2 position) {
  Body* body = bodies_.Get(id.index, id.generation);
  if (!body || !Finite(position)) return false;
  // Both positions must be set before the collider is moved, because Refresh widens the grid
  // bounds by their difference. A stale previous position would file the collider under the whole
  // path of the jump.
  body->position = body->previousPosition = position;
  MoveCollidersOf(*body);
  return true;
}

std::optional<Vec2> PhysicsWorld::InterpolatedPosition(BodyId id, float alpha) const {
  const Body* body = GetBody(id);
  if (!body) return std::nullopt;
  // From (0, 0) to (2, 0), an alpha of 0.25 gives (0.5, 0).
  return Vec2::Lerp(body->previousPosition, body->position, alpha);
}

void PhysicsWorld::MoveCollidersOf(Body& body) {
  Collider* c = Find(body.collider);
  if (!c) return;
  // Computed afresh from position and offset, not by adding up deltas, so rounding errors do not
  // build up between body and collider.
  c->shape = c->shape.MovedTo(body.position + c->bodyOffset);
  Refresh(body.collider.index);
}

}  // namespace engine
