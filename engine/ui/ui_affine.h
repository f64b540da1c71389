// Scale-and-offset map between canvas layout spaces (the canvas never rotates hit areas).
#pragma once

#include "engine/core/math.h"

namespace engine {

// Applies scale first and then offset, each axis on its own, which lets Then fold two maps into
// one.
struct UIAffine {
  Vec2 scale{1, 1};
  Vec2 offset{};

  Vec2 Apply(Vec2 p) const { return {p.x * scale.x + offset.x, p.y * scale.y + offset.y}; }
  Vec2 Invert(Vec2 p) const {
    return {scale.x != 0 ? (p.x - offset.x) / scale.x : 0, scale.y != 0 ? (p.y - offset.y) / scale.y : 0};
  }
  Rect Apply(const Rect& r) const {
    // A negative scale swaps the mapped corners, so min and fabs restore a non-negative size.
    Vec2 a = Apply(r.Min()), b = Apply(r.Max());
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y)};
  }
  // (this ∘ inner)(p) = this(inner(p)).
  UIAffine Then(const UIAffine& inner) const {
    return {{scale.x * inner.scale.x, scale.y * inner.scale.y},
            {inner.offset.x * scale.x + offset.x, inner.offset.y * scale.y + offset.y}};
  }
};

inline Rect Intersect(const Rect& a, const Rect& b) {
  float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  float x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
  // Rectangles that do not overlap get zero size, not a negative one: spans 0..10 and 20..30 give
  // x0 = 20, x1 = 10 and width 0.
  return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

}  // namespace engine
