// Uniform-grid broad phase: placing proxies in cells and rebuilding the grid when they leave it.
#include "engine/physics/broad_phase.h"

#include <algorithm>

namespace engine {
namespace {

// Keeps each live proxy either in the grid cells its box covers or in loose_, so queries can skip
// distant ones. Set and Remove update the placement at once, while a small proxy that misses the
// grid only raises rebuild_, and EnsureBuilt does the costly work before the next query. Rebuild
// sizes a new grid around the small proxies and places everything again. Stamps let a query visit
// a proxy lying in several cells just once.
constexpr int MAX_GRID_SIDE = 256;     // cells per axis; the cell grows beyond that
constexpr int LARGE_PROXY_CELLS = 64;  // proxies over this many cells stay loose
constexpr float GRID_PAD_CELLS = 2;    // slack so small moves do not force a rebuild

// Fills the gap with the last element, so nothing is shifted but the order of the list is not
// kept.
void EraseValue(std::vector<uint32_t>& list, uint32_t value) {
  auto it = std::find(list.begin(), list.end(), value);
  if (it == list.end()) return;
  *it = list.back();
  list.pop_back();
}

}  // namespace

// A size that is zero, negative or NaN becomes 1, since later code divides by it.
BroadPhase::BroadPhase(float cellSize) : baseCell_(cellSize > 0 ? cellSize : 1.0f), cell_(baseCell_) {}

void BroadPhase::Set(uint32_t proxy, const Aabb& box) {
  if (proxy >= proxies_.size()) {
    proxies_.resize(proxy + 1);
    stamps_.resize(proxy + 1, 0);
  }
  Proxy& p = proxies_[proxy];
  // Small moves usually end here: with cells of size 1 and the origin at 0, a box going from
  // 2.1..2.5 to 2.3..2.7 stays in cell 2. The box is still stored, because queries test it
  // exactly.
  if (p.live && !p.loose && width_ > 0 && InsideGrid(box)) {
    CellRange r = RangeOf(box);
    if (r.x0 == p.x0 && r.y0 == p.y0 && r.x1 == p.x1 && r.y1 == p.y1) {
      p.box = box;  // same cells: nothing to move
      return;
    }
  }
  // Must run before Place, which overwrites the loose flag and cell range that Unplace needs to
  // find the old entries.
  if (p.live) Unplace(proxy);
  p.box = box;
  p.live = true;
  Place(proxy);
}

void BroadPhase::Remove(uint32_t proxy) {
  if (proxy >= proxies_.size() || !proxies_[proxy].live) return;
  Unplace(proxy);
  proxies_[proxy].live = false;
}

void BroadPhase::Place(uint32_t proxy) {
  Proxy& p = proxies_[proxy];
  bool large = IsLarge(p.box, cell_);
  if (large || width_ == 0 || !InsideGrid(p.box)) {
    p.loose = true;
    loose_.push_back(proxy);
    // A large proxy would stay loose in a new grid as well, so it does not ask for one.
    if (!large) rebuild_ = true;
    return;
  }
  p.loose = false;
  CellRange r = RangeOf(p.box);
  p.x0 = r.x0, p.y0 = r.y0, p.x1 = r.x1, p.y1 = r.y1;
  for (int y = r.y0; y <= r.y1; ++y) {
    for (int x = r.x0; x <= r.x1; ++x) cells_[size_t(y) * size_t(width_) + size_t(x)].push_back(proxy);
  }
}

void BroadPhase::Unplace(uint32_t proxy) {
  Proxy& p = proxies_[proxy];
  if (p.loose) {
    EraseValue(loose_, proxy);
    return;
  }
  for (int y = p.y0; y <= p.y1; ++y) {
    for (int x = p.x0; x <= p.x1; ++x) EraseValue(cells_[size_t(y) * size_t(width_) + size_t(x)], proxy);
  }
}

void BroadPhase::EnsureBuilt() {
  if (rebuild_) Rebuild();
}

void BroadPhase::Rebuild() {
  rebuild_ = false;
  bool any = false;
  Aabb bounds{};
  for (const Proxy& p : proxies_) {
    // Measured with the base cell, because cell_ may still be enlarged from the last build. Large
    // boxes are left out so they do not stretch the grid.
    if (!p.live || IsLarge(p.box, baseCell_)) continue;
    bounds = any ? bounds.Union(p.box) : p.box;
    any = true;
  }
  for (auto& cell : cells_) cell.clear();
  loose_.clear();
  width_ = height_ = 0;
  if (any) {
    // Starting from the base size lets the grid become fine again once proxies draw together. For
    // a padded width of 1000 and a base of 1, the test sees 1001, 501 and 251, so the cell ends at
    // 4 and the grid is 250 wide.
    cell_ = baseCell_;
    Aabb padded = bounds.Inflated(GRID_PAD_CELLS * cell_);
    Vec2 size = padded.max - padded.min;
    while (size.x / cell_ + 1 > MAX_GRID_SIDE || size.y / cell_ + 1 > MAX_GRID_SIDE) cell_ *= 2;
    gridOrigin_ = padded.min;
    width_ = std::max(1, int(std::ceil(size.x / cell_)));
    height_ = std::max(1, int(std::ceil(size.y / cell_)));
    cells_.resize(size_t(width_) * size_t(height_));
  }
  for (uint32_t i = 0; i < proxies_.size(); ++i) {
    if (proxies_[i].live) Place(i);
  }
  // Place raises the flag for small proxies outside the grid; left set, it could make every query
  // rebuild.
  rebuild_ = false;  // anything still loose is large, not outside
}

BroadPhase::CellRange BroadPhase::RangeOf(const Aabb& box) const {
  // Clamping sends the parts of a query box beyond the grid to the edge cells, so indices stay in
  // range. It needs a grid at least one cell wide.
  auto cellX = [&](float x) { return std::clamp(int(std::floor((x - gridOrigin_.x) / cell_)), 0, width_ - 1); };
  auto cellY = [&](float y) { return std::clamp(int(std::floor((y - gridOrigin_.y) / cell_)), 0, height_ - 1); };
  return {cellX(box.min.x), cellY(box.min.y), cellX(box.max.x), cellY(box.max.y)};
}

bool BroadPhase::InsideGrid(const Aabb& box) const {
  Vec2 gridMax = gridOrigin_ + Vec2{width_ * cell_, height_ * cell_};
  // The upper edge is exclusive, because a coordinate exactly on it would fall in cell width_, one
  // past the last.
  return box.min.x >= gridOrigin_.x && box.min.y >= gridOrigin_.y && box.max.x < gridMax.x &&
         box.max.y < gridMax.y;
}

bool BroadPhase::IsLarge(const Aabb& box, float cell) const {
  // The extra 1 allows for a box that straddles cell borders: 7 by 7 cells counts as 8 * 8 = 64
  // and still fits, 7.5 by 7.5 counts as 72.25 and is large.
  float w = (box.max.x - box.min.x) / cell + 1, h = (box.max.y - box.min.y) / cell + 1;
  return !(w * h <= LARGE_PROXY_CELLS);  // also true for NaN boxes, which must not index cells
}

void BroadPhase::NextStamp() {
  // Zero marks slots never visited. When the counter wraps, old stamps could match new ones, so
  // all are cleared and counting resumes at 1.
  if (++stamp_ == 0) {
    std::fill(stamps_.begin(), stamps_.end(), 0);
    stamp_ = 1;
  }
}

bool BroadPhase::Mark(uint32_t proxy) {
  if (stamps_[proxy] == stamp_) return false;
  stamps_[proxy] = stamp_;
  return true;
}

// Narrows the caller's t0..t1 to where the swept circle can touch the grid. With x from 0 to 10
// after inflating, origin -5 and dir 1, the axis gives 5..15, so 0..8 becomes 5..8. On false the
// two values may already be changed.
bool BroadPhase::ClipToGrid(Vec2 origin, Vec2 dir, float radius, float& t0, float& t1) const {
  Aabb region = Aabb{gridOrigin_, gridOrigin_ + Vec2{width_ * cell_, height_ * cell_}}.Inflated(radius);
  const float o[2] = {origin.x, origin.y}, d[2] = {dir.x, dir.y};
  const float lo[2] = {region.min.x, region.min.y}, hi[2] = {region.max.x, region.max.y};
  for (int axis = 0; axis < 2; ++axis) {
    // Nearly parallel to this axis: dividing would blow up, so it is enough that the origin lies
    // between the two edges.
    if (std::fabs(d[axis]) < 1e-12f) {
      if (o[axis] < lo[axis] || o[axis] > hi[axis]) return false;
      continue;
    }
    float ta = (lo[axis] - o[axis]) / d[axis], tb = (hi[axis] - o[axis]) / d[axis];
    if (ta > tb) std::swap(ta, tb);
    t0 = std::max(t0, ta);
    t1 = std::min(t1, tb);
    if (t0 > t1) return false;
  }
  return true;
}

}  // namespace engine
