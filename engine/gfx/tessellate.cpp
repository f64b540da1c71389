// Quad, polyline, particle and mesh triangulation into surface pixels.
#include "engine/gfx/tessellate.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Turns sprites, polylines, particles and meshes into indexed triangles appended to a shared
// Geometry. Positions pass through RenderView::ToSurface before they are stored, and indices are
// offset by the vertex count found on entry, so successive batches can share the same buffers.
// Sprites and particles go through Corners and then Quad, while lines and meshes push their own
// vertices and indices.
void Quad(Geometry& out, const Vec2 corners[4], const Vec2 uvs[4], Color color) {
  uint32_t base = static_cast<uint32_t>(out.vertices.size());
  for (int i = 0; i < 4; ++i) out.vertices.push_back({corners[i], color, uvs[i]});
  // Splits the quad along the diagonal from corner 0 to corner 2; with 8 vertices already stored
  // the indices are 8, 9, 10, 8, 10, 11.
  for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) out.indices.push_back(base + i);
}

// Screen-space up is -y for the canvas and +y for the world; corners go
// top-left, top-right, bottom-right, bottom-left as seen on screen.
void Corners(Vec2 center, Vec2 size, float rotation, Space space, const RenderView& view, Vec2 out[4]) {
  float up = space == Space::World ? 1.0f : -1.0f;
  // Flipping the sign here keeps corner 0 at the top on screen: a 10 by 4 canvas quad gets half.y
  // = -2, so its first corner is (-5, -2).
  Vec2 half{size.x * 0.5f, size.y * 0.5f * up};
  const Vec2 local[4] = {{-half.x, half.y}, {half.x, half.y}, {half.x, -half.y}, {-half.x, -half.y}};
  float c = std::cos(rotation * DEG2RAD), s = std::sin(rotation * DEG2RAD);
  for (int i = 0; i < 4; ++i) {
    Vec2 r{local[i].x * c - local[i].y * s, local[i].x * s + local[i].y * c};
    out[i] = view.ToSurface(space, center + r);
  }
}

}  // namespace

Vec2 AppendSprite(Geometry& out, const SpriteDraw& sprite, Space space, const RenderView& view) {
  Vec2 corners[4];
  Corners(sprite.center, sprite.size, sprite.rotation, space, view, corners);
  float u0 = sprite.uv.x, u1 = sprite.uv.x + sprite.uv.w;
  float v0 = sprite.uv.y, v1 = sprite.uv.y + sprite.uv.h;
  // Flipping swaps texture coordinates only, so the corners and the triangle winding stay as they
  // are.
  if (sprite.flipX) std::swap(u0, u1);
  if (sprite.flipY) std::swap(v0, v1);
  const Vec2 uvs[4] = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
  Quad(out, corners, uvs, sprite.tint);
  float ppu = view.PixelsPerUnit(space);
  return {std::fabs(sprite.size.x) * ppu, std::fabs(sprite.size.y) * ppu};
}

void AppendLine(Geometry& out, std::span<const Vec2> points, const LineDraw& line, Space space,
                const RenderView& view) {
  size_t n = points.size();
  if (n < 2) return;
  float halfWidth = line.width * view.PixelsPerUnit(space) * 0.5f;
  // A line thinner than a pixel still shows, faded to its coverage.
  float fade = 1;
  // A 0.4 pixel line has halfWidth 0.2, so it is drawn one pixel wide with its alpha scaled by
  // 0.4.
  if (halfWidth < 0.5f) {
    fade = halfWidth * 2;
    halfWidth = 0.5f;
  }
  std::vector<Vec2> p(n);
  for (size_t i = 0; i < n; ++i) p[i] = view.ToSurface(space, points[i]);
  bool closed = line.closed && n > 2;
  auto dir = [&](size_t a, size_t b) { return (p[b] - p[a]).Normalized(); };
  uint32_t base = static_cast<uint32_t>(out.vertices.size());
  // A closed line emits its first point again at the end, with the same join but the end colour,
  // so the index loop needs no wrap-around.
  size_t count = closed ? n + 1 : n;
  for (size_t k = 0; k < count; ++k) {
    size_t i = k % n;
    Vec2 dIn = k > 0 ? dir((i + n - 1) % n, i) : (closed ? dir(n - 1, 0) : dir(0, 1));
    Vec2 dOut = k + 1 < count ? dir(i, (i + 1) % n) : (closed ? dir(0, 1) : dIn);
    if (!closed && k == 0) dIn = dOut;
    Vec2 tangent = (dIn + dOut).Normalized();
    // On an exact reversal the two directions cancel out, so the outgoing one stands in.
    if (tangent.SqrLength() == 0) tangent = dOut;
    Vec2 normal{-tangent.y, tangent.x};
    Vec2 segNormal{-dOut.y, dOut.x};
    // Cosine of half the turn: a 90 degree corner gives about 0.707 and widens the offset by 1.41.
    // The floor of 0.5 caps it at twice halfWidth, reached at a 120 degree turn.
    float cosHalf = std::max(0.5f, std::fabs(Vec2::Dot(normal, segNormal)));
    float t = count > 1 ? float(k) / float(count - 1) : 0;
    Color c = Color::Lerp(line.color, line.endColor, t);
    c.a *= fade;
    Vec2 offset = normal * (halfWidth / cosHalf);
    out.vertices.push_back({p[i] + offset, c, {}});
    out.vertices.push_back({p[i] - offset, c, {}});
  }
  for (uint32_t k = 0; k + 1 < count; ++k) {
    uint32_t a = base + 2 * k;
    for (uint32_t i : {a, a + 1, a + 3, a, a + 3, a + 2}) out.indices.push_back(i);
  }
}

void AppendParticles(Geometry& out, std::span<const Particle> particles, Space space, const RenderView& view) {
  static const Vec2 UVS[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  for (const Particle& particle : particles) {
    if (particle.size <= 0 || particle.color.a <= 0) continue;
    Vec2 corners[4];
    Corners(particle.position, {particle.size, particle.size}, particle.rotation, space, view, corners);
    Quad(out, corners, UVS, particle.color);
  }
}

void AppendMesh(Geometry& out, std::span<const Vertex> vertices, std::span<const uint32_t> indices, Space space,
                const RenderView& view) {
  uint32_t base = static_cast<uint32_t>(out.vertices.size());
  for (const Vertex& v : vertices) out.vertices.push_back({view.ToSurface(space, v.position), v.color, v.uv});
  for (uint32_t i : indices) out.indices.push_back(base + i);
}

}  // namespace engine
