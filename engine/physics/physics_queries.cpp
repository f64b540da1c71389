// Circle casts, line casts and circle overlaps against the world's colliders.
#include <algorithm>
#include <cmath>

#include "engine/physics/physics_world.h"

namespace engine {
namespace {

// The broad phase looks a little wider than the narrow phase's contact
// epsilon, so nothing touching is pruned by rounding.
constexpr float BROAD_MARGIN = 2 * CONTACT_EPSILON;

// Rejects NaN and infinite components before they reach the broad phase or the distance
// comparisons, where NaN would break the ordering used for sorting.
bool Finite(Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

}  // namespace

bool PhysicsWorld::Accepts(uint32_t index, const Collider& c, uint32_t layerMask, const QueryOptions& options) const {
  if (!c.enabled || (layerMask & LayerBit(c.layer)) == 0 || (c.isTrigger && !options.includeTriggers)) return false;
  // Exclusion compares the full id with its generation, so an excluded id that has gone stale does
  // not hide a newer collider in the same slot.
  ColliderId id{index, colliders_.GenerationAt(index)};
  return std::find(options.exclude.begin(), options.exclude.end(), id) == options.exclude.end();
}

std::optional<PhysicsWorld::SweepRequest> PhysicsWorld::MakeRequest(Vec2 origin, float radius, Vec2 direction,
                                                                    float distance, uint32_t layerMask,
                                                                    const QueryOptions& options) const {
  // An infinite distance is allowed and means an unbounded cast; only NaN is refused. A refused
  // request makes the casts return no hits.
  if (!Finite(origin) || !Finite(direction) || !std::isfinite(radius) || std::isnan(distance)) return std::nullopt;
  Vec2 dir = direction.Normalized();
  // A zero direction or a negative distance becomes a sweep of length 0, which still reports
  // whatever the circle touches at its origin. Direction (0, 0) with distance 10 is therefore an
  // overlap test at the origin.
  float dist = dir.SqrLength() == 0 || distance < 0 ? 0.0f : distance;
  // The request keeps a pointer to the caller's options, so it must not outlive them; the casts
  // below use it only within their own call.
  return SweepRequest{origin, std::max(radius, 0.0f), dir, dist, layerMask, &options, SweepMode::Query};
}

std::optional<ShapeHit> PhysicsWorld::TestSweep(const SweepRequest& request, const Collider& c,
                                                float maxDistance) const {
  auto hit = CastCircleAgainst(c.shape, request.origin, request.radius, request.dir, maxDistance);
  if (!hit) return std::nullopt;
  // A body already touching something may move off it or along it freely.
  if (hit->startedInside && request.mode == SweepMode::Body && Vec2::Dot(request.dir, hit->normal) >= 0) {
    return std::nullopt;
  }
  return hit;
}

std::optional<PhysicsWorld::IndexedHit> PhysicsWorld::SweepFirst(const SweepRequest& request) const {
  std::optional<IndexedHit> best;
  broadPhase_.QuerySweep(request.origin, request.dir, request.distance, request.radius + BROAD_MARGIN,
                         [&](uint32_t index) {
                           const Collider* c = colliders_.At(index);
                           if (c && Accepts(index, *c, request.layerMask, *request.options)) {
                             // Nothing beyond the best so far can win, so do not look past it.
                             auto hit = TestSweep(request, *c, best ? best->hit.distance : request.distance);
                             // Equal distances go to the lower slot index, so the result does not
                             // depend on the order in which the broad phase visits colliders.
                             if (hit && (!best || hit->distance < best->hit.distance ||
                                         (hit->distance == best->hit.distance && index < best->index))) {
                               best = IndexedHit{index, *hit};
                             }
                           }
                           // The callback returns the distance still worth searching: the full
                           // length until something is hit, then the nearest hit so far.
                           return best ? best->hit.distance : request.distance;
                         });
  return best;
}

void PhysicsWorld::SweepAll(const SweepRequest& request, std::vector<IndexedHit>& hits) const {
  broadPhase_.QuerySweep(request.origin, request.dir, request.distance, request.radius + BROAD_MARGIN,
                         [&](uint32_t index) {
                           const Collider* c = colliders_.At(index);
                           if (c && Accepts(index, *c, request.layerMask, *request.options)) {
                             if (auto hit = TestSweep(request, *c, request.distance)) hits.push_back({index, *hit});
                           }
                           // The distance is never shortened here, because hits behind the nearest
                           // one are wanted too.
                           return request.distance;
                         });
  // Candidates arrive in broad phase order; sorting by distance and then slot index gives callers
  // a repeatable order, nearest first.
  std::sort(hits.begin(), hits.end(), [](const IndexedHit& a, const IndexedHit& b) {
    return a.hit.distance != b.hit.distance ? a.hit.distance < b.hit.distance : a.index < b.index;
  });
}

RaycastHit PhysicsWorld::MakeHit(const SweepRequest& request, const IndexedHit& hit) const {
  // The index comes from a sweep that found a collider there, so hits must be converted before the
  // world's colliders change.
  const Collider& c = *colliders_.At(hit.index);
  RaycastHit out;
  out.distance = hit.hit.distance;
  // The fraction is 0 for sweeps of zero or infinite length, where the division would have no
  // useful meaning. A hit at distance 3 on a sweep of 12 gives 0.25.
  bool finiteLength = request.distance > 0 && std::isfinite(request.distance);
  out.fraction = finiteLength ? out.distance / request.distance : 0.0f;
  out.centroid = request.origin + request.dir * out.distance;
  if (hit.hit.startedInside) {
    // A circle that touches at the start has no travel to derive a contact from, so the normal
    // faces against the cast. The separation normal is used only when there is no direction.
    out.normal = request.dir.SqrLength() > 0 ? -request.dir : hit.hit.normal;
    out.point = ClosestPointOnShape(c.shape, request.origin).point;
  } else {
    out.normal = hit.hit.normal;
    // The contact lies one radius from the circle's centre, against the normal. A centroid of (4,
    // 0) with normal (-1, 0) and radius 0.5 puts it at (4.5, 0).
    out.point = out.centroid - out.normal * request.radius;
  }
  out.collider = {hit.index, colliders_.GenerationAt(hit.index)};
  out.userData = c.userData;
  out.layer = c.layer;
  return out;
}

std::optional<RaycastHit> PhysicsWorld::CircleCast(Vec2 origin, float radius, Vec2 direction, float distance,
                                                   uint32_t layerMask, const QueryOptions& options) const {
  auto request = MakeRequest(origin, radius, direction, distance, layerMask, options);
  if (!request) return std::nullopt;
  auto hit = SweepFirst(*request);
  if (!hit) return std::nullopt;
  return MakeHit(*request, *hit);
}

std::vector<RaycastHit> PhysicsWorld::CircleCastAll(Vec2 origin, float radius, Vec2 direction, float distance,
                                                    uint32_t layerMask, const QueryOptions& options) const {
  std::vector<RaycastHit> out;
  auto request = MakeRequest(origin, radius, direction, distance, layerMask, options);
  if (!request) return out;
  std::vector<IndexedHit> hits;
  SweepAll(*request, hits);
  out.reserve(hits.size());
  for (const IndexedHit& hit : hits) out.push_back(MakeHit(*request, hit));
  return out;
}

std::optional<RaycastHit> PhysicsWorld::LineCast(Vec2 from, Vec2 to, uint32_t layerMask,
                                                 const QueryOptions& options) const {
  // A line is a circle of radius 0. If both ends coincide the length is 0, and only colliders
  // touching that point are reported.
  return CircleCast(from, 0, to - from, (to - from).Length(), layerMask, options);
}

std::vector<RaycastHit> PhysicsWorld::LineCastAll(Vec2 from, Vec2 to, uint32_t layerMask,
                                                  const QueryOptions& options) const {
  return CircleCastAll(from, 0, to - from, (to - from).Length(), layerMask, options);
}

void PhysicsWorld::CollectOverlaps(Vec2 centre, float radius, uint32_t layerMask, const QueryOptions& options,
                                   std::vector<OverlapHit>& hits) const {
  if (!Finite(centre) || !std::isfinite(radius)) return;
  float r = std::max(radius, 0.0f);
  Aabb box = Aabb{centre, centre}.Inflated(r + BROAD_MARGIN);
  broadPhase_.QueryBox(box, [&](uint32_t index) {
    const Collider* c = colliders_.At(index);
    // The box query only yields candidates, so the filters and the exact circle test decide what
    // counts as an overlap.
    if (!c || !Accepts(index, *c, layerMask, options) || !CircleTouchesShape(c->shape, centre, r)) return;
    // Measured from the query's centre, not its rim: it is 0 when the centre lies inside a circle
    // or box, and can be as large as the radius plus CONTACT_EPSILON.
    float distance = ClosestPointOnShape(c->shape, centre).distance;
    hits.push_back({{index, colliders_.GenerationAt(index)}, c->userData, c->layer, distance});
  });
  std::sort(hits.begin(), hits.end(), [](const OverlapHit& a, const OverlapHit& b) {
    return a.distance != b.distance ? a.distance < b.distance : a.collider.index < b.collider.index;
  });
}

std::optional<OverlapHit> PhysicsWorld::OverlapCircle(Vec2 centre, float radius, uint32_t layerMask,
                                                      const QueryOptions& options) const {
  std::vector<OverlapHit> hits;
  CollectOverlaps(centre, radius, layerMask, options, hits);
  if (hits.empty()) return std::nullopt;
  // The list is already sorted, so the front is the collider nearest to the centre, with ties
  // going to the lower slot index.
  return hits.front();
}

std::vector<OverlapHit> PhysicsWorld::OverlapCircleAll(Vec2 centre, float radius, uint32_t layerMask,
                                                       const QueryOptions& options) const {
  std::vector<OverlapHit> hits;
  CollectOverlaps(centre, radius, layerMask, options, hits);
  return hits;
}

}  // namespace engine
