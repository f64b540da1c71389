// The collision world: colliders, layers, kinematic bodies, casts, overlaps and per-step events.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/physics/broad_phase.h"
#include "engine/physics/geometry.h"
#include "engine/physics/layer_matrix.h"
#include "engine/physics/physics_types.h"
#include "engine/physics/slot_pool.h"

namespace engine {

struct Collider {
  Shape shape;  // in world space
  int layer = 0;
  bool isTrigger = false;
  bool enabled = true;
  uint64_t userData = 0;
  BodyId body;      // the body it rides on, if any
  Vec2 bodyOffset;  // its centre relative to that body's position
};

struct Body {
  Vec2 position;
  Vec2 previousPosition;  // at the start of the last step, for interpolation
  Vec2 velocity;
  Vec2 acceleration;
  bool simulated = true;  // false: Step leaves it where it is
  uint64_t userData = 0;
  ColliderId collider;
};

// Rules the queries follow:
// - Queries filter by the layer mask only; the collision matrix decides what
//   bodies stop at and which trigger pairs report.
// - Triggers are skipped unless QueryOptions::includeTriggers is set.
// - A cast whose circle already touches a collider at the origin hits it at
//   distance 0, with the normal opposite the direction (or, for a zero
//   direction, pointing from the collider to the origin) and the point on the
//   collider nearest the origin.
// - A zero direction or a distance of 0 or less tests overlap at the origin.
// - Touching within CONTACT_EPSILON is a hit, so a tangent graze hits.
// - Single-hit queries return the nearest hit, the lowest collider slot on a
//   tie; the All forms report each collider once, sorted by distance.
// - Non-finite input finds nothing.
class PhysicsWorld {
 public:
  PhysicsWorld();
  // The broad phase cell in world units; about the size of the common collider.
  explicit PhysicsWorld(float broadPhaseCellSize);

  // Colliders. A bad shape or layer logs an error and yields the null id.
  ColliderId CreateCircle(Vec2 centre, float radius, const ColliderDef& def = {});
  ColliderId CreateBox(Vec2 centre, Vec2 halfExtents, float rotationDegrees = 0, const ColliderDef& def = {});
  ColliderId CreateEdge(Vec2 a, Vec2 b, const ColliderDef& def = {});
  bool DestroyCollider(ColliderId id);
  bool IsValid(ColliderId id) const { return GetCollider(id) != nullptr; }
  const Collider* GetCollider(ColliderId id) const;
  size_t ColliderCount() const { return colliders_.Count(); }

  // Setters return false for a stale id. Moving a collider that rides on a
  // body moves the body with it (a teleport, as SetBodyPosition).
  bool SetColliderPosition(ColliderId id, Vec2 centre);
  bool SetColliderEnabled(ColliderId id, bool enabled);
  bool SetColliderLayer(ColliderId id, int layer);
  bool SetColliderTrigger(ColliderId id, bool isTrigger);
  bool SetColliderUserData(ColliderId id, uint64_t userData);
  bool SetCircleRadius(ColliderId id, float radius);
  bool SetBoxShape(ColliderId id, Vec2 halfExtents, float rotationDegrees);
  bool SetEdgePoints(ColliderId id, Vec2 a, Vec2 b);

  // Layers.
  void SetLayerCollision(int a, int b, bool collide) { layers_.Set(a, b, collide); }
  bool GetLayerCollision(int a, int b) const { return layers_.Collides(a, b); }
  uint32_t LayerCollisionMask(int layer) const { return layers_.Mask(layer); }

  // Queries; direction need not be unit length.
  std::optional<RaycastHit> CircleCast(Vec2 origin, float radius, Vec2 direction, float distance,
                                       uint32_t layerMask = ALL_LAYERS, const QueryOptions& options = {}) const;
  std::vector<RaycastHit> CircleCastAll(Vec2 origin, float radius, Vec2 direction, float distance,
                                        uint32_t layerMask = ALL_LAYERS, const QueryOptions& options = {}) const;
  std::optional<RaycastHit> LineCast(Vec2 from, Vec2 to, uint32_t layerMask = ALL_LAYERS,
                                     const QueryOptions& options = {}) const;
  std::vector<RaycastHit> LineCastAll(Vec2 from, Vec2 to, uint32_t layerMask = ALL_LAYERS,
                                      const QueryOptions& options = {}) const;
  // The nearest collider touching the circle, and all of them nearest first.
  std::optional<OverlapHit> OverlapCircle(Vec2 centre, float radius, uint32_t layerMask = ALL_LAYERS,
                                          const QueryOptions& options = {}) const;
  std::vector<OverlapHit> OverlapCircleAll(Vec2 centre, float radius, uint32_t layerMask = ALL_LAYERS,
                                           const QueryOptions& options = {}) const;

  // Bodies. Destroying a body leaves its collider in place, detached.
  BodyId CreateBody(const BodyDef& def = {});
  bool DestroyBody(BodyId id);
  bool IsValid(BodyId id) const { return GetBody(id) != nullptr; }
  const Body* GetBody(BodyId id) const;
  size_t BodyCount() const { return bodies_.Count(); }
  // Makes a circle collider ride on the body at its present offset; replaces
  // the body's previous collider and takes the collider from any other body.
  bool AttachCollider(BodyId body, ColliderId collider);
  bool DetachCollider(BodyId body);
  bool SetBodyVelocity(BodyId id, Vec2 velocity);
  bool SetBodyAcceleration(BodyId id, Vec2 acceleration);
  bool SetBodySimulated(BodyId id, bool simulated);
  // A teleport: the previous position moves too, so nothing is interpolated or swept.
  bool SetBodyPosition(BodyId id, Vec2 position);
  // previous + (current - previous) * alpha, alpha being the fraction of the
  // next fixed step already elapsed; nothing for a stale id.
  std::optional<Vec2> InterpolatedPosition(BodyId id, float alpha) const;

  // One fixed step. Bodies move in slot order, each swept against the world as
  // it stands (bodies already moved included): a body whose solid, enabled
  // collider would meet a solid collider of a colliding layer stops at the
  // contact for this step, keeps its velocity and records a ContactEvent. It
  // may leave a collider it touches. Then trigger pairs are updated. The events
  // describe this step only and are cleared by the next.
  void Step(float dt);
  const std::vector<ContactEvent>& ContactEvents() const { return contacts_; }
  const std::vector<TriggerEvent>& TriggerEnterEvents() const { return triggerEnters_; }
  const std::vector<TriggerEvent>& TriggerExitEvents() const { return triggerExits_; }

 private:
  struct IndexedHit {
    uint32_t index;
    ShapeHit hit;
  };
  enum class SweepMode { Query, Body };
  struct SweepRequest {
    Vec2 origin;
    float radius;
    Vec2 dir;  // unit, or zero
    float distance;
    uint32_t layerMask;
    const QueryOptions* options;
    SweepMode mode;
  };

  ColliderId Add(const Shape& shape, const ColliderDef& def, const char* kind);
  Collider* Find(ColliderId id);
  void Refresh(uint32_t index);
  bool Accepts(uint32_t index, const Collider& c, uint32_t layerMask, const QueryOptions& options) const;
  std::optional<ShapeHit> TestSweep(const SweepRequest& request, const Collider& c, float maxDistance) const;
  std::optional<IndexedHit> SweepFirst(const SweepRequest& request) const;
  void SweepAll(const SweepRequest& request, std::vector<IndexedHit>& hits) const;
  RaycastHit MakeHit(const SweepRequest& request, const IndexedHit& hit) const;
  std::optional<SweepRequest> MakeRequest(Vec2 origin, float radius, Vec2 direction, float distance,
                                          uint32_t layerMask, const QueryOptions& options) const;
  void CollectOverlaps(Vec2 centre, float radius, uint32_t layerMask, const QueryOptions& options,
                       std::vector<OverlapHit>& hits) const;

  void MoveCollidersOf(Body& body);
  void MoveBody(uint32_t index, Body& body, float dt);
  void UpdateTriggers();
  void CollectTriggerPairs(std::vector<TriggerEvent>& pairs);
  void ConsiderPair(uint32_t a, uint32_t b, std::vector<TriggerEvent>& pairs) const;
  bool PairTouches(const Collider& a, const Collider& b) const;
  Vec2 StepDelta(const Collider& c) const;
  Aabb SweptBounds(const Collider& c) const;

  SlotPool<Collider> colliders_;
  SlotPool<Body> bodies_;
  LayerMatrix layers_;
  // Queries rebuild the grid lazily and stamp visited cells; the world is
  // used from one thread only, so const queries may do that.
  mutable BroadPhase broadPhase_;
  std::vector<ContactEvent> contacts_;
  std::vector<TriggerEvent> triggerEnters_;
  std::vector<TriggerEvent> triggerExits_;
  std::vector<TriggerEvent> triggerPairs_;  // overlapping now, sorted by (trigger, other)
  std::vector<TriggerEvent> scratchPairs_;
  std::vector<uint32_t> scratchCandidates_;
};

}  // namespace engine
