// Whole-pixel rectangles on a surface: the unit of damage, repaint and present.
#pragma once

#include <algorithm>
#include <cmath>

#include "engine/core/math.h"

namespace engine {

// Half-open: covers x in [x0, x1) and y in [y0, y1). Empty when either side is not positive.
struct PixelRect {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;

  bool Empty() const { return x1 <= x0 || y1 <= y0; }
  int Width() const { return std::max(0, x1 - x0); }
  int Height() const { return std::max(0, y1 - y0); }
  long long Area() const { return Empty() ? 0 : (long long)Width() * Height(); }
  bool Intersects(const PixelRect& o) const {
    return !Empty() && !o.Empty() && x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1;
  }
  // The smallest rectangle holding both; an empty side adds nothing.
  PixelRect Union(const PixelRect& o) const {
    if (Empty()) return o;
    if (o.Empty()) return *this;
    return {std::min(x0, o.x0), std::min(y0, o.y0), std::max(x1, o.x1), std::max(y1, o.y1)};
  }
  PixelRect Intersect(const PixelRect& o) const {
    PixelRect r{std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
    return r.Empty() ? PixelRect{} : r;
  }
  PixelRect Grown(int by) const { return Empty() ? *this : PixelRect{x0 - by, y0 - by, x1 + by, y1 + by}; }
  bool operator==(const PixelRect&) const = default;

  // Every pixel the float rectangle touches; a rectangle with a non-finite side covers `whole`.
  static PixelRect Covering(float minX, float minY, float maxX, float maxY, const PixelRect& whole) {
    if (!std::isfinite(minX) || !std::isfinite(minY) || !std::isfinite(maxX) || !std::isfinite(maxY)) return whole;
    auto lo = [](float v) { return int(std::clamp(std::floor(v), -1e8f, 1e8f)); };
    auto hi = [](float v) { return int(std::clamp(std::ceil(v), -1e8f, 1e8f)); };
    return PixelRect{lo(minX), lo(minY), hi(maxX), hi(maxY)}.Intersect(whole);
  }
  static PixelRect FromRect(const Rect& r, const PixelRect& whole) { return Covering(r.x, r.y, r.x + r.w, r.y + r.h, whole); }
};

}  // namespace engine
