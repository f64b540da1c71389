// Damage between two frame signatures: a multiset match of item hashes, then rectangle merging.
#include "engine/gfx/damage.h"

#include <unordered_map>

namespace engine {

namespace {

// Marks, per item of `a`, whether `b` holds the same hash (each of b's items matching once).
std::vector<bool> Matched(const std::vector<ItemPrint>& a, const std::vector<ItemPrint>& b) {
  std::unordered_map<uint64_t, int> available;
  available.reserve(b.size());
  for (const ItemPrint& item : b) available[item.hash]++;
  std::vector<bool> kept(a.size());
  for (size_t i = 0; i < a.size(); ++i) {
    auto it = available.find(a[i].hash);
    if (it != available.end() && it->second > 0) {
      it->second--;
      kept[i] = true;
    }
  }
  return kept;
}

bool SameOrderOfKept(const FrameSignature& before, const std::vector<bool>& keptBefore, const FrameSignature& after,
                     const std::vector<bool>& keptAfter) {
  size_t j = 0;
  for (size_t i = 0; i < before.items.size(); ++i) {
    if (!keptBefore[i]) continue;
    while (j < after.items.size() && !keptAfter[j]) ++j;
    if (j == after.items.size() || after.items[j].hash != before.items[i].hash) return false;
    ++j;
  }
  return true;
}

long long WasteOfMerging(const PixelRect& a, const PixelRect& b) {
  return a.Union(b).Area() - a.Area() - b.Area() + a.Intersect(b).Area();
}

}  // namespace

std::vector<PixelRect> MergeRects(std::vector<PixelRect> rects, size_t maxRects) {
  std::erase_if(rects, [](const PixelRect& r) { return r.Empty(); });
  // Overlapping or touching rectangles become one until none are left; a union may reach a third.
  for (bool merged = true; merged;) {
    merged = false;
    for (size_t i = 0; i < rects.size() && !merged; ++i)
      for (size_t j = i + 1; j < rects.size() && !merged; ++j)
        if (rects[i].Grown(1).Intersects(rects[j])) {
          rects[i] = rects[i].Union(rects[j]);
          rects.erase(rects.begin() + long(j));
          merged = true;
        }
  }
  while (rects.size() > std::max<size_t>(1, maxRects)) {
    size_t bi = 0, bj = 1;
    long long best = WasteOfMerging(rects[0], rects[1]);
    for (size_t i = 0; i < rects.size(); ++i)
      for (size_t j = i + 1; j < rects.size(); ++j)
        if (long long w = WasteOfMerging(rects[i], rects[j]); w < best) best = w, bi = i, bj = j;
    rects[bi] = rects[bi].Union(rects[bj]);
    rects.erase(rects.begin() + long(bj));
    // The union may now overlap a third: merge those again.
    rects = MergeRects(std::move(rects), rects.size());
  }
  return rects;
}

Damage FindDamage(const FrameSignature* before, const FrameSignature& after, const DamageLimits& limits) {
  Damage full{true, {}};
  if (!before || before->view != after.view || before->surface != after.surface) return full;
  if (before->frame == after.frame) return {};
  std::vector<bool> keptBefore = Matched(before->items, after.items);
  std::vector<bool> keptAfter = Matched(after.items, before->items);
  // Unchanged items drawn in a new order blend differently where they overlap.
  if (!SameOrderOfKept(*before, keptBefore, after, keptAfter)) return full;
  std::vector<PixelRect> rects;
  for (size_t i = 0; i < before->items.size(); ++i)
    if (!keptBefore[i]) rects.push_back(before->items[i].bounds);
  for (size_t i = 0; i < after.items.size(); ++i)
    if (!keptAfter[i]) rects.push_back(after.items[i].bounds);
  rects = MergeRects(std::move(rects), limits.maxRects);
  long long area = 0;
  for (const PixelRect& r : rects) area += r.Area();
  if (double(area) > limits.maxCanvasShare * double(after.canvas.Area())) return full;
  return {false, std::move(rects)};
}

}  // namespace engine
