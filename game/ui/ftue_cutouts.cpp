// The cut-outs' shapes and the dark field around them.
#include "game/ui/ftue_cutouts.h"

#include <algorithm>
#include <cmath>

#include "game/presentation/ui_style.h"

namespace popfall {

namespace {

using engine::Rect;
using engine::Vec2;

constexpr int ARC_STEPS = 8;  // per quarter circle
constexpr float EPS = 0.01f;
// Bands thinner than this are folded into their neighbour: a rasteriser that
// rounds to whole pixels drops a sliver, leaving a clear line across the field.
constexpr float MIN_BAND = 2;

Rect Grown(const Rect& r, float grow) { return {r.x - grow, r.y - grow, r.w + 2 * grow, r.h + 2 * grow}; }
bool IsEmpty(const Cutout& c) { return c.rect.w <= 0 || c.rect.h <= 0; }

// The x-extent of a cut-out between two heights, at each of them.
struct BandSpan {
  float topLeft, topRight, bottomLeft, bottomRight;
};

std::pair<float, float> SpanClamped(const Cutout& c, float y) {
  const float clamped = std::clamp(y, c.rect.y, c.rect.y + c.rect.h);
  return CutoutSpan(c, clamped).value_or(std::pair{c.rect.Center().x, c.rect.Center().x});
}

void Quad(std::vector<engine::Vertex>& v, std::vector<std::uint32_t>& idx, engine::Color color, float ya, float yb,
          float topLeft, float topRight, float bottomLeft, float bottomRight) {
  if (topRight - topLeft <= EPS && bottomRight - bottomLeft <= EPS) return;
  // Four triangles meeting in the middle, not two: a renderer may take two
  // triangles that make a rectangle for a whole-pixel rectangle fill, which
  // rounds its edges on its own and leaves a clear row against the next band.
  const auto base = static_cast<std::uint32_t>(v.size());
  v.push_back({{topLeft, ya}, color, {}});
  v.push_back({{topRight, ya}, color, {}});
  v.push_back({{bottomRight, yb}, color, {}});
  v.push_back({{bottomLeft, yb}, color, {}});
  v.push_back({{(topLeft + topRight + bottomRight + bottomLeft) / 4, (ya + yb) / 2}, color, {}});
  idx.insert(idx.end(), {base, base + 1, base + 4, base + 1, base + 2, base + 4, base + 2, base + 3, base + 4,
                         base + 3, base, base + 4});
}

}  // namespace

float Cutout::Radius(float grow) const {
  const float shorter = std::max(0.0f, std::min(rect.w, rect.h)) / 2;
  const float base = round ? shorter : std::min(ui_style::CARD_CORNER, shorter);
  return std::max(0.0f, base + grow);
}

bool Cutout::Holds(Vec2 p, float grow) const {
  if (IsEmpty(*this)) return false;
  const Rect r = Grown(rect, grow);
  const float radius = Radius(grow);
  const Vec2 c = r.Center();
  const float qx = std::fabs(p.x - c.x) - (r.w / 2 - radius);
  const float qy = std::fabs(p.y - c.y) - (r.h / 2 - radius);
  const float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
  return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) <= radius;
}

std::vector<Vec2> CutoutOutline(const Cutout& cutout, float grow) {
  const Rect r = Grown(cutout.rect, grow);
  const float radius = std::min({cutout.Radius(grow), r.w / 2, r.h / 2});
  const Vec2 centres[4] = {{r.x + r.w - radius, r.y + radius}, {r.x + r.w - radius, r.y + r.h - radius},
                           {r.x + radius, r.y + r.h - radius}, {r.x + radius, r.y + radius}};
  std::vector<Vec2> out;
  for (int corner = 0; corner < 4; ++corner)
    for (int i = 0; i <= ARC_STEPS; ++i) {
      const float a = (-90.0f + 90.0f * corner + 90.0f * i / ARC_STEPS) * engine::DEG2RAD;
      const Vec2 p = centres[corner] + Vec2{std::cos(a), std::sin(a)} * radius;
      // A capsule's two centres on one side are one point: no zero-length edge.
      if (out.empty() || std::fabs(p.x - out.back().x) + std::fabs(p.y - out.back().y) > EPS) out.push_back(p);
    }
  if (out.size() > 1 && std::fabs(out.front().x - out.back().x) + std::fabs(out.front().y - out.back().y) <= EPS)
    out.pop_back();
  return out;
}

std::optional<std::pair<float, float>> CutoutSpan(const Cutout& cutout, float y) {
  const Rect& r = cutout.rect;
  if (IsEmpty(cutout) || y < r.y || y > r.y + r.h) return std::nullopt;
  const float radius = std::min({cutout.Radius(0), r.w / 2, r.h / 2});
  float d = 0;  // how far into a corner's rows
  if (y < r.y + radius)
    d = r.y + radius - y;
  else if (y > r.y + r.h - radius)
    d = y - (r.y + r.h - radius);
  const float inset = radius - std::sqrt(std::max(0.0f, radius * radius - d * d));
  return std::pair{r.x + inset, r.x + r.w - inset};
}

// The field in bands of height: where a band crosses cut-outs, their spans
// (merged where they overlap) are left out and the rest is darkened.
void ShadeMesh(const Rect& field, std::span<const Cutout> cutouts, engine::Color color,
               std::vector<engine::Vertex>& vertices, std::vector<std::uint32_t>& indices) {
  const float top = field.y, bottom = field.y + field.h, left = field.x, right = field.x + field.w;
  std::vector<float> ys = {top, bottom};
  for (const Cutout& c : cutouts) {
    if (IsEmpty(c)) continue;
    const float radius = std::min({c.Radius(0), c.rect.w / 2, c.rect.h / 2});
    ys.push_back(c.rect.y);
    ys.push_back(c.rect.y + c.rect.h);
    // Denser where the edge turns fastest, near the top and the bottom of a corner.
    for (int i = 1; i < ARC_STEPS * 2; ++i) {
      const float fall = radius * (1 - std::cos(engine::PI / 2 * static_cast<float>(i) / (ARC_STEPS * 2)));
      ys.push_back(c.rect.y + fall);
      ys.push_back(c.rect.y + c.rect.h - fall);
    }
  }
  for (float& y : ys) y = std::clamp(y, top, bottom);
  std::sort(ys.begin(), ys.end());
  ys.erase(std::unique(ys.begin(), ys.end(), [](float a, float b) { return b - a < MIN_BAND; }), ys.end());
  if (ys.back() < bottom) ys.back() = bottom;

  std::vector<BandSpan> spans;
  for (std::size_t band = 0; band + 1 < ys.size(); ++band) {
    const float ya = ys[band], yb = ys[band + 1];
    spans.clear();
    for (const Cutout& c : cutouts) {
      if (IsEmpty(c) || c.rect.y > ya + EPS || c.rect.y + c.rect.h < yb - EPS) continue;
      const auto [tl, tr] = SpanClamped(c, ya);
      const auto [bl, br] = SpanClamped(c, yb);
      spans.push_back({tl, tr, bl, br});
    }
    std::sort(spans.begin(), spans.end(), [](const BandSpan& a, const BandSpan& b) {
      return a.topLeft + a.bottomLeft < b.topLeft + b.bottomLeft;
    });
    // Overlapping spans become one, so no point is darkened twice or left between them.
    std::vector<BandSpan> merged;
    for (const BandSpan& s : spans) {
      if (!merged.empty() && (s.topLeft <= merged.back().topRight || s.bottomLeft <= merged.back().bottomRight)) {
        BandSpan& m = merged.back();
        m.topLeft = std::min(m.topLeft, s.topLeft);
        m.bottomLeft = std::min(m.bottomLeft, s.bottomLeft);
        m.topRight = std::max(m.topRight, s.topRight);
        m.bottomRight = std::max(m.bottomRight, s.bottomRight);
      } else {
        merged.push_back(s);
      }
    }
    float fromTop = left, fromBottom = left;
    for (const BandSpan& m : merged) {
      Quad(vertices, indices, color, ya, yb, fromTop, std::clamp(m.topLeft, left, right), fromBottom,
           std::clamp(m.bottomLeft, left, right));
      fromTop = std::clamp(m.topRight, left, right);
      fromBottom = std::clamp(m.bottomRight, left, right);
    }
    Quad(vertices, indices, color, ya, yb, fromTop, right, fromBottom, right);
  }
}

}  // namespace popfall
