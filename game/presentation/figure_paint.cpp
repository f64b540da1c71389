// Shape painting for the generated character figures.
#include "game/presentation/figure_paint.h"

#include <algorithm>
#include <cmath>

namespace popfall {

using engine::Color;
using engine::Vec2;

// Creating the image is what switches the painter from measuring to painting. Sizes round up so a
// partly covered last pixel is kept: 10.2 units at 3 pixels each give 31 pixels, and an empty area
// still gets one.
FigurePainter::FigurePainter(engine::Rect area, float pixelsPerUnit)
    : area_(area),
      pixelsPerUnit_(pixelsPerUnit),
      image_(engine::Image(std::max(1, static_cast<int>(std::ceil(area.w * pixelsPerUnit))),
                           std::max(1, static_cast<int>(std::ceil(area.h * pixelsPerUnit))))) {}

namespace {

// Light from the top left, as on the bubbles and icons: brighter there, deeper at the bottom right.
Color Shaded(Color c, float s, float t) {
  // The factor runs from 1.14 at the top left to 0.92 at the bottom right, with height counting
  // more than width. Light colours would pass 1 near the top, hence the caps.
  const float k = 1.14f - 0.22f * (0.65f * t + 0.35f * s);
  return {std::min(1.0f, c.r * k), std::min(1.0f, c.g * k), std::min(1.0f, c.b * k), c.a};
}

// An opaque write without the rounding call of Image::Set: the hot path of every solid area.
void SetOpaque(engine::Image& image, int x, int y, Color c) {
  // Alpha is ignored here, so callers must check that the colour is opaque first.
  uint8_t* px = image.Pixel(x, y);
  px[0] = static_cast<uint8_t>(std::clamp(c.r, 0.0f, 1.0f) * 255 + 0.5f);
  px[1] = static_cast<uint8_t>(std::clamp(c.g, 0.0f, 1.0f) * 255 + 0.5f);
  px[2] = static_cast<uint8_t>(std::clamp(c.b, 0.0f, 1.0f) * 255 + 0.5f);
  px[3] = 255;
}

void BlendPixel(engine::Image& image, int x, int y, Color c, float coverage) {
  if (coverage <= 0) return;
  image.Blend(x, y, c.WithAlpha(c.a * std::min(1.0f, coverage)));
}

}  // namespace

// Shared by all shapes, which differ only in their span and distance function. The distance must
// be zero on the edge and never change faster than the point moves, or the block test below would
// drop or flatten visible pixels.
template <class Distance>
void FigurePainter::Fill(Span span, Color color, const Distance& distance) {
  const float rim = outline;
  // The rim is part of the measured size, so outline must hold the same value for a shape in both
  // passes; a wider rim when painting could be cut off at the image border.
  const Span grown{span.x0 - rim - 1, span.y0 - rim - 1, span.x1 + rim + 1, span.y1 + rim + 1};
  if (!image_) {
    if (!bounds_) bounds_ = grown;
    bounds_->x0 = std::min(bounds_->x0, grown.x0);
    bounds_->y0 = std::min(bounds_->y0, grown.y0);
    bounds_->x1 = std::max(bounds_->x1, grown.x1);
    bounds_->y1 = std::max(bounds_->y1, grown.y1);
    return;
  }
  engine::Image& image = *image_;
  const float ppu = pixelsPerUnit_;
  const int px0 = std::max(0, static_cast<int>((grown.x0 - area_.x) * ppu));
  const int py0 = std::max(0, static_cast<int>((grown.y0 - area_.y) * ppu));
  const int px1 = std::min(image.width - 1, static_cast<int>((grown.x1 - area_.x) * ppu) + 1);
  const int py1 = std::min(image.height - 1, static_cast<int>((grown.y1 - area_.y) * ppu) + 1);
  // A flat span, such as a polygon with all points on one line, would otherwise divide by zero in
  // the shading.
  const float w = std::max(0.001f, span.x1 - span.x0), h = std::max(0.001f, span.y1 - span.y0);
  const float rimPx = rim * ppu;
  auto at = [&](float px, float py) { return Vec2{area_.x + px / ppu, area_.y + py / ppu}; };
  auto shade = [&](Vec2 p) { return Shaded(color, (p.x - span.x0) / w, (p.y - span.y0) / h); };
  // Every distance here changes by at most one pixel per pixel moved, so one
  // look at a block's centre settles blocks wholly inside or wholly outside.
  constexpr int BLOCK = 4;
  // Slightly more than half the diagonal of a 4-pixel block (2.8288 against 2.8284), so no pixel
  // centre in the block lies farther from the block's centre.
  constexpr float REACH = BLOCK * 0.7072f;
  for (int by = py0; by <= py1; by += BLOCK)
    for (int bx = px0; bx <= px1; bx += BLOCK) {
      const int ex = std::min(px1, bx + BLOCK - 1), ey = std::min(py1, by + BLOCK - 1);
      const float dc = distance(at(0.5f * static_cast<float>(bx + ex + 1), 0.5f * static_cast<float>(by + ey + 1))) * ppu;
      if (dc > REACH + rimPx + 0.5f) continue;
      // Every pixel of such a block is more than one pixel inside the edge, so its own distance
      // need not be computed. Translucent colours must blend and never take this path.
      const bool solid = dc < -(REACH + 1) && color.a >= 1;
      for (int py = by; py <= ey; ++py)
        for (int px = bx; px <= ex; ++px) {
          const Vec2 p = at(static_cast<float>(px) + 0.5f, static_cast<float>(py) + 0.5f);
          if (solid) {
            SetOpaque(image, px, py, shade(p));
            continue;
          }
          const float d = distance(p) * ppu;  // in pixels
          // Coverage falls from 1 to 0 across the one pixel around the edge: a distance of -0.2
          // gives 0.7, and 0.5 gives nothing.
          const float inside = 0.5f - d;
          const Color fill = inside > 0 ? shade(p) : color;
          // Well inside an opaque fill the rim under it cannot show: one write instead of two blends.
          if (inside >= 1 && fill.a >= 1) {
            SetOpaque(image, px, py, fill);
            continue;
          }
          // Ink goes down first and covers the whole grown shape, not just a ring, so a
          // translucent fill lets it show through unless outline is 0.
          if (rim > 0) BlendPixel(image, px, py, ink, 0.5f - (d - rimPx));
          if (inside > 0) BlendPixel(image, px, py, fill, inside);
        }
    }
}

// Exact for a circle, otherwise an estimate that is too small along the longer axis: with radii 10
// and 5, a point 2 units past the long end gives 1, so the rim looks wider there. Both radii must
// be above zero.
void FigurePainter::Ellipse(Vec2 c, Vec2 r, Color color) {
  const float m = std::min(r.x, r.y);
  Fill({c.x - r.x, c.y - r.y, c.x + r.x, c.y + r.y}, color, [&](Vec2 p) {
    const float dx = (p.x - c.x) / r.x, dy = (p.y - c.y) / r.y;
    return (std::sqrt(dx * dx + dy * dy) - 1) * m;
  });
}

void FigurePainter::Capsule(Vec2 a, Vec2 b, float radius, Color color) {
  Fill({std::min(a.x, b.x) - radius, std::min(a.y, b.y) - radius, std::max(a.x, b.x) + radius,
        std::max(a.y, b.y) + radius},
       color, [&](Vec2 p) {
         const Vec2 ab = b - a, ap = p - a;
         const float len2 = ab.x * ab.x + ab.y * ab.y;
         // Clamping to the segment makes the round ends. When a and b coincide the length is zero,
         // and t = 0 leaves a plain circle.
         const float t = len2 > 0 ? std::clamp((ap.x * ab.x + ap.y * ab.y) / len2, 0.0f, 1.0f) : 0.0f;
         return (ap - ab * t).Length() - radius;
       });
}

void FigurePainter::Polygon(std::initializer_list<Vec2> points, Color color) {
  // Each edge once: its start, its direction and the inverse of its squared length.
  struct Edge {
    Vec2 a, ab;
    float invLen2;
  };
  std::vector<Edge> edges;
  const std::vector<Vec2> pts(points);
  if (pts.size() < 3) return;
  Span span{pts[0].x, pts[0].y, pts[0].x, pts[0].y};
  // j trails i and starts at the last point, so the first edge closes the outline and callers need
  // not repeat a point.
  for (size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
    const Vec2 ab = pts[i] - pts[j];
    const float len2 = ab.x * ab.x + ab.y * ab.y;
    // Repeated points give an edge of no length; the zero inverse turns it into a distance to that
    // point.
    edges.push_back({pts[j], ab, len2 > 0 ? 1 / len2 : 0});
    span.x0 = std::min(span.x0, pts[i].x);
    span.y0 = std::min(span.y0, pts[i].y);
    span.x1 = std::max(span.x1, pts[i].x);
    span.y1 = std::max(span.y1, pts[i].y);
  }
  Fill(span, color, [&](Vec2 p) {
    float best = 1e18f;
    bool inside = false;
    for (const Edge& e : edges) {
      const Vec2 ap = p - e.a;
      const Vec2 b = e.a + e.ab;
      // Each crossing to the right of p flips the state, so areas overlapped twice become holes.
      // Level edges fail the first test, which also keeps e.ab.y from being zero in the division.
      if ((b.y > p.y) != (e.a.y > p.y) && p.x < e.ab.x * (p.y - e.a.y) / e.ab.y + e.a.x) inside = !inside;
      const float t = std::clamp((ap.x * e.ab.x + ap.y * e.ab.y) * e.invLen2, 0.0f, 1.0f);
      const Vec2 q = ap - e.ab * t;
      best = std::min(best, q.x * q.x + q.y * q.y);
    }
    const float d = std::sqrt(best);
    return inside ? -d : d;
  });
}

void FigurePainter::RoundRect(engine::Rect rect, float corner, Color color) {
  // Capping the corner at half the shorter side keeps the inner box from turning negative: a 10 by
  // 4 rect with corner 5 gets 2 and becomes a pill.
  const float r = std::min(corner, std::min(rect.w, rect.h) * 0.5f);
  const Vec2 c = rect.Center(), half{rect.w * 0.5f - r, rect.h * 0.5f - r};
  Fill({rect.x, rect.y, rect.x + rect.w, rect.y + rect.h}, color, [&](Vec2 p) {
    const float qx = std::fabs(p.x - c.x) - half.x, qy = std::fabs(p.y - c.y) - half.y;
    const float outside = Vec2{std::max(qx, 0.0f), std::max(qy, 0.0f)}.Length();
    return outside + std::min(std::max(qx, qy), 0.0f) - r;
  });
}

std::optional<engine::Rect> FigurePainter::Bounds() const {
  if (!bounds_) return std::nullopt;
  return engine::Rect{bounds_->x0, bounds_->y0, bounds_->x1 - bounds_->x0, bounds_->y1 - bounds_->y0};
}

// Moves the pixels out, so call it once, after the last shape. The painter still counts as
// painting afterwards; a measuring one returns a default image.
engine::Image FigurePainter::Take() { return image_ ? std::move(*image_) : engine::Image(); }

}  // namespace popfall
