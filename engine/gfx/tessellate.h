// Turns draw items into triangles in surface pixels; backends only submit the result.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/gfx/draw_list.h"
#include "engine/gfx/render_backend.h"

namespace engine {

// Triangles with indices relative to the start of `vertices` at the time of the call.
struct Geometry {
  std::vector<Vertex> vertices;
  std::vector<uint32_t> indices;
  void Clear() {
    vertices.clear();
    indices.clear();
  }
};

// Appends a sprite quad (two triangles); its size on the surface in pixels is returned,
// so the backend can pick a texture level close to it.
Vec2 AppendSprite(Geometry& out, const SpriteDraw& sprite, Space space, const RenderView& view);
// Appends a polyline as a strip of quads with mitred joins (mitres clamped so
// sharp turns do not spike).
void AppendLine(Geometry& out, std::span<const Vec2> points, const LineDraw& line, Space space,
                const RenderView& view);
void AppendParticles(Geometry& out, std::span<const Particle> particles, Space space, const RenderView& view);
void AppendMesh(Geometry& out, std::span<const Vertex> vertices, std::span<const uint32_t> indices, Space space,
                const RenderView& view);

}  // namespace engine
