// The fixed step: swept body movement with contact events, then trigger enter and exit events.
#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/log.h"
#include "engine/physics/physics_world.h"

namespace engine {
namespace {

constexpr float BROAD_MARGIN = 2 * CONTACT_EPSILON;

bool PairLess(const TriggerEvent& a, const TriggerEvent& b) {
  return a.trigger != b.trigger ? a.trigger < b.trigger : a.other < b.other;
}

bool SamePair(const TriggerEvent& a, const TriggerEvent& b) { return a.trigger == b.trigger && a.other == b.other; }

}  // namespace

void PhysicsWorld::Step(float dt) {
  contacts_.clear();
  triggerEnters_.clear();
  triggerExits_.clear();
  if (!std::isfinite(dt) || dt < 0) {
    Log::Warning("Physics: step of " + std::to_string(dt) + " s is not a finite time >= 0; bodies stay put");
    dt = 0;
  }
  for (uint32_t i = 0; i < bodies_.SlotCount(); ++i) {
    Body* body = bodies_.At(i);
    if (!body) continue;
    body->previousPosition = body->position;
    if (body->simulated && dt > 0) MoveBody(i, *body, dt);
  }
  UpdateTriggers();
}

void PhysicsWorld::MoveBody(uint32_t index, Body& body, float dt) {
  body.velocity += body.acceleration * dt;
  Vec2 delta = body.velocity * dt;
  float length = delta.Length();
  if (length == 0) return;
  const Collider* c = Find(body.collider);
  std::optional<IndexedHit> hit;
  QueryOptions options;
  SweepRequest request{};
  if (c && c->enabled && !c->isTrigger) {
    options.exclude[0] = body.collider;
    request = {c->shape.centre, c->shape.radius, delta / length, length, layers_.Mask(c->layer), &options,
               SweepMode::Body};
    hit = SweepFirst(request);
  }
  if (!hit) {
    body.position += delta;
    MoveCollidersOf(body);
    return;
  }
  body.position += request.dir * hit->hit.distance;
  MoveCollidersOf(body);
  const Collider& other = *colliders_.At(hit->index);
  Vec2 centre = request.origin + request.dir * hit->hit.distance;
  ContactEvent event;
  event.body = {index, bodies_.GenerationAt(index)};
  event.bodyCollider = body.collider;
  event.other = {hit->index, colliders_.GenerationAt(hit->index)};
  event.bodyUserData = body.userData;
  event.otherUserData = other.userData;
  event.normal = hit->hit.normal;
  event.point = hit->hit.startedInside ? ClosestPointOnShape(other.shape, centre).point
                                       : centre - event.normal * request.radius;
  contacts_.push_back(event);
}

Vec2 PhysicsWorld::StepDelta(const Collider& c) const {
  const Body* body = GetBody(c.body);
  return body ? body->position - body->previousPosition : Vec2{};
}

Aabb PhysicsWorld::SweptBounds(const Collider& c) const {
  Aabb now = c.shape.Bounds();
  Vec2 delta = StepDelta(c);
  return now.Union({now.min - delta, now.max - delta});
}

void PhysicsWorld::UpdateTriggers() {
  scratchPairs_.clear();
  CollectTriggerPairs(scratchPairs_);
  std::sort(scratchPairs_.begin(), scratchPairs_.end(), PairLess);
  scratchPairs_.erase(std::unique(scratchPairs_.begin(), scratchPairs_.end(), SamePair), scratchPairs_.end());

  // Both lists are sorted: one merge walk finds what began and what ended.
  auto old = triggerPairs_.begin();
  for (TriggerEvent& now : scratchPairs_) {
    while (old != triggerPairs_.end() && PairLess(*old, now)) triggerExits_.push_back(*old++);
    if (old != triggerPairs_.end() && SamePair(*old, now)) {
      now = *old++;  // an ongoing pair keeps the user data it started with
    } else {
      triggerEnters_.push_back(now);
    }
  }
  triggerExits_.insert(triggerExits_.end(), old, triggerPairs_.end());
  std::swap(triggerPairs_, scratchPairs_);
}

// Trigger pairs are looked for from each trigger and from each circle riding
// on a body; a pair needs a circle in it, as nothing else moves.
void PhysicsWorld::CollectTriggerPairs(std::vector<TriggerEvent>& pairs) {
  for (uint32_t i = 0; i < colliders_.SlotCount(); ++i) {
    const Collider* c = colliders_.At(i);
    if (!c || !c->enabled || (!c->isTrigger && !IsValid(c->body))) continue;
    broadPhase_.QueryBox(SweptBounds(*c).Inflated(BROAD_MARGIN), [&](uint32_t j) { ConsiderPair(i, j, pairs); });
  }
}

void PhysicsWorld::ConsiderPair(uint32_t a, uint32_t b, std::vector<TriggerEvent>& pairs) const {
  if (a == b) return;
  const Collider* ca = colliders_.At(a);
  const Collider* cb = colliders_.At(b);
  if (!ca || !cb || !ca->enabled || !cb->enabled) return;
  if (!ca->isTrigger && !cb->isTrigger) return;
  if (ca->shape.type != ShapeType::Circle && cb->shape.type != ShapeType::Circle) return;
  if (!layers_.Collides(ca->layer, cb->layer) || !PairTouches(*ca, *cb)) return;
  if (!ca->isTrigger || (cb->isTrigger && b < a)) {
    std::swap(a, b);
    std::swap(ca, cb);
  }
  pairs.push_back({{a, colliders_.GenerationAt(a)}, {b, colliders_.GenerationAt(b)}, ca->userData, cb->userData});
}

// Whether two colliders touched at any time during the last step. A moving
// circle is swept against the other collider in that collider's frame, so a
// fast body that crossed a thin trigger within one step still counts.
bool PhysicsWorld::PairTouches(const Collider& a, const Collider& b) const {
  Vec2 deltaA = StepDelta(a), deltaB = StepDelta(b);
  bool aMoves = a.shape.type == ShapeType::Circle && deltaA.SqrLength() > 0;
  bool bMoves = b.shape.type == ShapeType::Circle && deltaB.SqrLength() > 0;
  const Collider& mover = aMoves || !bMoves ? a : b;
  const Collider& other = &mover == &a ? b : a;
  Vec2 relative = StepDelta(mover) - StepDelta(other);
  float length = relative.Length();
  if (mover.shape.type != ShapeType::Circle) return CircleTouchesShape(mover.shape, other.shape.centre, other.shape.radius);
  if (length == 0) return CircleTouchesShape(other.shape, mover.shape.centre, mover.shape.radius);
  Vec2 start = mover.shape.centre - relative;
  return CastCircleAgainst(other.shape, start, mover.shape.radius, relative / length, length).has_value();
}

}  // namespace engine
