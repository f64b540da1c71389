// Uniform-grid broad phase: finds the colliders near a box or along a swept circle without testing them all.
#pragma once

#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/physics/geometry.h"

namespace engine {

// Proxies are the world's collider slot indices. The grid covers the boxes of
// all proxies, padded; a proxy placed outside it waits in the loose list and
// the grid is rebuilt before the next query. Proxies spanning many cells (a
// long floor edge) stay loose for good and are offered to every query.
// Queries mark visited proxies, so a visitor must not start another query.
class BroadPhase {
 public:
  explicit BroadPhase(float cellSize = 1.0f);

  void Set(uint32_t proxy, const Aabb& box);  // insert or move
  void Remove(uint32_t proxy);

  // visit(proxy) once for each proxy whose box overlaps `box`.
  template <class Visit>
  void QueryBox(const Aabb& box, Visit&& visit);

  // Walks the cells along a circle of `radius` swept from origin along the
  // unit dir for `distance`, nearest first. visit(proxy) is called once per
  // proxy whose box meets the swept area and returns the distance of the
  // nearest hit found so far (or `distance` to see everything); the walk
  // stops once no unvisited proxy can be hit nearer than that.
  template <class Visit>
  void QuerySweep(Vec2 origin, Vec2 dir, float distance, float radius, Visit&& visit);

 private:
  struct Proxy {
    Aabb box;
    int x0 = 0, y0 = 0, x1 = -1, y1 = -1;  // cell range while in the grid
    bool live = false;
    bool loose = false;
  };
  struct CellRange {
    int x0, y0, x1, y1;
  };

  void EnsureBuilt();
  void Rebuild();
  void Place(uint32_t proxy);
  void Unplace(uint32_t proxy);
  CellRange RangeOf(const Aabb& box) const;  // clamped to the grid
  bool InsideGrid(const Aabb& box) const;
  bool IsLarge(const Aabb& box, float cell) const;
  void NextStamp();
  bool Mark(uint32_t proxy);
  bool ClipToGrid(Vec2 origin, Vec2 dir, float radius, float& t0, float& t1) const;
  template <class Visit>
  float VisitRange(const CellRange& r, const Aabb& box, float limit, Visit& visit);

  float baseCell_;
  float cell_;
  Vec2 gridOrigin_;
  int width_ = 0, height_ = 0;
  bool rebuild_ = false;
  std::vector<Proxy> proxies_;
  std::vector<std::vector<uint32_t>> cells_;
  std::vector<uint32_t> loose_;
  std::vector<uint32_t> stamps_;
  uint32_t stamp_ = 0;
};

template <class Visit>
float BroadPhase::VisitRange(const CellRange& r, const Aabb& box, float limit, Visit& visit) {
  for (int y = r.y0; y <= r.y1; ++y) {
    for (int x = r.x0; x <= r.x1; ++x) {
      for (uint32_t p : cells_[size_t(y) * size_t(width_) + size_t(x)]) {
        if (proxies_[p].box.Overlaps(box) && Mark(p)) limit = std::min(limit, visit(p));
      }
    }
  }
  return limit;
}

template <class Visit>
void BroadPhase::QueryBox(const Aabb& box, Visit&& visit) {
  EnsureBuilt();
  NextStamp();
  auto visitAll = [&](uint32_t p) {
    visit(p);
    return 0.0f;
  };
  for (uint32_t p : loose_) {
    if (proxies_[p].box.Overlaps(box) && Mark(p)) visitAll(p);
  }
  if (width_ == 0 || !box.Overlaps({gridOrigin_, gridOrigin_ + Vec2{width_ * cell_, height_ * cell_}})) return;
  VisitRange(RangeOf(box), box, 0.0f, visitAll);
}

template <class Visit>
void BroadPhase::QuerySweep(Vec2 origin, Vec2 dir, float distance, float radius, Visit&& visit) {
  EnsureBuilt();
  NextStamp();
  float limit = distance;
  Aabb whole = Aabb::Around(origin, origin + dir * (std::isfinite(distance) ? distance : 0.0f)).Inflated(radius);
  for (uint32_t p : loose_) {
    bool reachable = std::isfinite(distance) ? proxies_[p].box.Overlaps(whole) : true;
    if (reachable && Mark(p)) limit = std::min(limit, visit(p));
  }
  float t0 = 0, t1 = limit;
  if (width_ == 0 || !ClipToGrid(origin, dir, radius, t0, t1)) return;
  for (float t = t0;;) {
    float tEnd = std::min(t + cell_, std::min(t1, limit));
    Aabb slab = Aabb::Around(origin + dir * t, origin + dir * tEnd).Inflated(radius);
    limit = VisitRange(RangeOf(slab), slab, limit, visit);
    if (tEnd >= std::min(t1, limit)) break;
    t = tEnd;
  }
}

}  // namespace engine
