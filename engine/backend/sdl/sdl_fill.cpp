// Scanline triangle fill with exact integer edge tests.
#include "engine/backend/sdl/sdl_fill.h"

#include <algorithm>
#include <cmath>

namespace engine::sdl {

namespace {

// Positions in 1/256 pixel: exact products fit 64 bits for any surface a window can have.
constexpr int64_t SUB = 256;
constexpr float MAX_COORD = 1 << 22;  // further out than any surface, and still exact in 64 bits

struct Point {
  int64_t x, y;
};

struct Rgba {
  int r, g, b, a;
  bool operator==(const Rgba&) const = default;
};

Rgba ToRgba(Color c) {
  auto b = [](float v) { return int(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
  return {b(c.r), b(c.g), b(c.b), b(c.a)};
}

// (b − a) × (p − a), positive on the inside of a triangle wound the positive way.
int64_t Edge(Point a, Point b, Point p) { return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x); }

// A centre exactly on an edge counts for one of the two triangles that share it: for the edge
// walked a → b that one is chosen by the edge's direction, and the neighbour walks it b → a.
int64_t Bias(Point a, Point b) {
  const int64_t dy = b.y - a.y, dx = b.x - a.x;
  return dy > 0 || (dy == 0 && dx < 0) ? 0 : -1;
}

int64_t FloorDiv(int64_t n, int64_t d) {  // d > 0
  return n >= 0 ? n / d : -((-n + d - 1) / d);
}

uint32_t BlendOver(uint32_t d, Rgba s) {
  if (s.a >= 255) return 0xff000000u | uint32_t(s.r) << 16 | uint32_t(s.g) << 8 | uint32_t(s.b);
  const int k = 255 - s.a;
  auto mix = [&](int src, int dst) { return uint32_t((src * s.a + dst * k + 127) / 255); };
  const uint32_t da = d >> 24, dr = (d >> 16) & 0xff, dg = (d >> 8) & 0xff, db = d & 0xff;
  const uint32_t a = uint32_t(s.a) + (da * uint32_t(k) + 127) / 255;
  return a << 24 | mix(s.r, int(dr)) << 16 | mix(s.g, int(dg)) << 8 | mix(s.b, int(db));
}

// BlendOver with one colour along a row: the source's share is worked out once, and the loop
// has no branches, so the compiler can work several pixels at a time.
void BlendSpan(uint32_t* row, int lo, int hi, Rgba s) {
  if (s.a >= 255) {
    std::fill(row + lo, row + hi + 1, BlendOver(0, s));
    return;
  }
  const uint32_t k = 255 - uint32_t(s.a), a = uint32_t(s.a);
  const uint32_t sr = uint32_t(s.r) * a + 127, sg = uint32_t(s.g) * a + 127, sb = uint32_t(s.b) * a + 127;
  for (int x = lo; x <= hi; ++x) {
    const uint32_t d = row[x];
    const uint32_t outA = a + ((d >> 24) * k + 127) / 255;
    const uint32_t outR = (sr + ((d >> 16) & 0xff) * k) / 255;
    const uint32_t outG = (sg + ((d >> 8) & 0xff) * k) / 255;
    const uint32_t outB = (sb + (d & 0xff) * k) / 255;
    row[x] = outA << 24 | outR << 16 | outG << 8 | outB;
  }
}

struct EdgeWalk {
  int64_t value;  // the edge function at the row's first pixel centre, bias included
  int64_t step;   // its change from one pixel to the next
};

// Narrows [lo, hi] to the pixels of the row where the edge's function is not negative.
void Narrow(const EdgeWalk& e, int x0, int& lo, int& hi) {
  if (e.step == 0) {
    if (e.value < 0) hi = lo - 1;
    return;
  }
  if (e.step > 0) {
    // value + step·i ≥ 0  ⇔  i ≥ ⌈−value / step⌉
    const int64_t first = x0 - FloorDiv(e.value, e.step);
    if (first > lo) lo = first > hi ? hi + 1 : int(first);
  } else {
    // value − |step|·i ≥ 0  ⇔  i ≤ ⌊value / |step|⌋
    const int64_t last = x0 + FloorDiv(e.value, -e.step);
    if (last < hi) hi = last < lo ? lo - 1 : int(last);
  }
}

void FillTriangle(SDL_Surface* target, const SDL_Rect& clip, const Vertex* v[3]) {
  Point p[3];
  Rgba c[3];
  for (int i = 0; i < 3; ++i) {
    const Vec2 q = v[i]->position;
    if (!std::isfinite(q.x) || !std::isfinite(q.y)) return;
    p[i] = {int64_t(std::lround(std::clamp(q.x, -MAX_COORD, MAX_COORD) * SUB)),
            int64_t(std::lround(std::clamp(q.y, -MAX_COORD, MAX_COORD) * SUB))};
    c[i] = ToRgba(v[i]->color);
  }
  int64_t area = Edge(p[0], p[1], p[2]);
  if (area == 0) return;
  if (area < 0) std::swap(p[1], p[2]), std::swap(c[1], c[2]), area = -area;
  if (c[0].a == 0 && c[1].a == 0 && c[2].a == 0) return;

  // Pixel x's centre is x·SUB + SUB/2: the pixels whose centres lie inside the bounds.
  auto firstPixel = [](int64_t lo) { return FloorDiv(lo - SUB / 2 + SUB - 1, SUB); };
  auto lastPixel = [](int64_t hi) { return FloorDiv(hi - SUB / 2, SUB); };
  const int64_t x0 = std::max<int64_t>(clip.x, firstPixel(std::min({p[0].x, p[1].x, p[2].x})));
  const int64_t x1 = std::min<int64_t>(clip.x + clip.w - 1, lastPixel(std::max({p[0].x, p[1].x, p[2].x})));
  const int64_t y0 = std::max<int64_t>(clip.y, firstPixel(std::min({p[0].y, p[1].y, p[2].y})));
  const int64_t y1 = std::min<int64_t>(clip.y + clip.h - 1, lastPixel(std::max({p[0].y, p[1].y, p[2].y})));
  if (x0 > x1 || y0 > y1) return;

  // Edge i is the one opposite vertex i; its function over the area is vertex i's weight.
  const Point from[3] = {p[1], p[2], p[0]}, to[3] = {p[2], p[0], p[1]};
  const bool uniform = c[0] == c[1] && c[1] == c[2];
  auto* pixels = static_cast<uint8_t*>(target->pixels);
  for (int64_t y = y0; y <= y1; ++y) {
    const Point start{x0 * SUB + SUB / 2, y * SUB + SUB / 2};
    EdgeWalk e[3];
    int lo = int(x0), hi = int(x1);
    for (int i = 0; i < 3; ++i) {
      e[i] = {Edge(from[i], to[i], start) + Bias(from[i], to[i]), -(to[i].y - from[i].y) * SUB};
      Narrow(e[i], int(x0), lo, hi);
    }
    if (lo > hi) continue;
    auto* row = reinterpret_cast<uint32_t*>(pixels + y * target->pitch);
    if (uniform) {
      if (c[0].a > 0) BlendSpan(row, lo, hi, c[0]);
      continue;
    }
    for (int x = lo; x <= hi; ++x) {
      // The weights without the bias: a centre on an edge takes the colour the edge gives it.
      const int64_t i = x - x0;
      double w[3];
      for (int k = 0; k < 3; ++k) w[k] = double(e[k].value - Bias(from[k], to[k]) + e[k].step * i) / double(area);
      auto mix = [&](int Rgba::*ch) {
        return int(std::lround(w[0] * (c[0].*ch) + w[1] * (c[1].*ch) + w[2] * (c[2].*ch)));
      };
      const Rgba s{std::clamp(mix(&Rgba::r), 0, 255), std::clamp(mix(&Rgba::g), 0, 255), std::clamp(mix(&Rgba::b), 0, 255),
                   std::clamp(mix(&Rgba::a), 0, 255)};
      if (s.a > 0) row[x] = BlendOver(row[x], s);
    }
  }
}

}  // namespace

void FillTriangles(SDL_Surface* target, const SDL_Rect& clip, std::span<const Vertex> vertices,
                   std::span<const uint32_t> indices) {
  if (!target || target->format->format != SDL_PIXELFORMAT_ARGB8888 || clip.w <= 0 || clip.h <= 0) return;
  SDL_Rect area{0, 0, target->w, target->h};
  if (!SDL_IntersectRect(&area, &clip, &area)) return;
  for (size_t i = 0; i + 2 < indices.size(); i += 3) {
    if (indices[i] >= vertices.size() || indices[i + 1] >= vertices.size() || indices[i + 2] >= vertices.size())
      continue;
    const Vertex* v[3] = {&vertices[indices[i]], &vertices[indices[i + 1]], &vertices[indices[i + 2]]};
    FillTriangle(target, area, v);
  }
}

}  // namespace engine::sdl
