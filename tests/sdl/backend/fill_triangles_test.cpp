// Untextured triangles filled in place: every covered pixel blended once, nothing outside the clip.
#include "engine/backend/sdl/sdl_fill.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include <SDL.h>

namespace engine::sdl {
namespace {

constexpr uint32_t BACK = 0xff000000u;

struct Canvas {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 64, 48, 32, SDL_PIXELFORMAT_ARGB8888);
  Canvas() { SDL_FillRect(surface, nullptr, BACK); }
  ~Canvas() { SDL_FreeSurface(surface); }
  uint32_t At(int x, int y) const {
    return static_cast<const uint32_t*>(surface->pixels)[size_t(y) * size_t(surface->pitch / 4) + size_t(x)];
  }
  SDL_Rect All() const { return {0, 0, surface->w, surface->h}; }
};

struct Mesh {
  std::vector<Vertex> vertices;
  std::vector<uint32_t> indices;
  void Tri(Vec2 a, Vec2 b, Vec2 c, Color color) {
    const auto at = uint32_t(vertices.size());
    vertices.push_back({a, color});
    vertices.push_back({b, color});
    vertices.push_back({c, color});
    indices.insert(indices.end(), {at, at + 1, at + 2});
  }
  // A fan around `centre` through `points` (closed): the way rounded panels are built.
  void Fan(Vec2 centre, const std::vector<Vec2>& points, Color color) {
    for (size_t i = 0; i < points.size(); ++i) Tri(centre, points[i], points[(i + 1) % points.size()], color);
  }
};

// A translucent fan and a square split on its diagonal, with edges through pixel centres, on
// pixel borders and at odd angles: each pixel inside is blended exactly once (one value, no
// seams, no gaps), each outside is untouched.
TEST(FillTriangles, SharedEdgesBlendOnceAndLeaveNoGaps) {
  const Color half(1, 1, 1, 0.5f);
  struct Case {
    const char* what;
    Mesh mesh;
    SDL_Rect inside;  // pixels that must be covered
  };
  std::vector<Case> cases;
  {
    Mesh m;
    m.Tri({8, 8}, {40, 8}, {40, 40}, half);
    m.Tri({8, 8}, {40, 40}, {8, 40}, half);
    cases.push_back({"square on pixel borders", m, {8, 8, 32, 32}});
  }
  {
    Mesh m;
    m.Tri({8.5f, 8.5f}, {40.5f, 8.5f}, {40.5f, 40.5f}, half);
    m.Tri({8.5f, 8.5f}, {40.5f, 40.5f}, {8.5f, 40.5f}, half);
    cases.push_back({"square through pixel centres", m, {9, 9, 31, 31}});
  }
  {
    Mesh m;
    std::vector<Vec2> ring;
    for (int i = 0; i < 37; ++i) {
      const float a = float(i) * 6.2831853f / 37;
      ring.push_back({32.3f + 20.1f * std::cos(a), 24.7f + 19.3f * std::sin(a)});
    }
    m.Fan({32.3f, 24.7f}, ring, half);
    cases.push_back({"fan at odd angles", m, {22, 15, 20, 18}});
  }
  for (const Case& c : cases) {
    Canvas canvas;
    FillTriangles(canvas.surface, canvas.All(), c.mesh.vertices, c.mesh.indices);
    const uint32_t once = canvas.At(c.inside.x, c.inside.y);
    EXPECT_NE(once, BACK) << c.what;
    int changed = 0, odd = 0;
    for (int y = 0; y < canvas.surface->h; ++y)
      for (int x = 0; x < canvas.surface->w; ++x) {
        const uint32_t p = canvas.At(x, y);
        changed += p != BACK;
        odd += p != BACK && p != once;
      }
    EXPECT_EQ(odd, 0) << c.what << ": pixels blended twice";
    for (int y = c.inside.y; y < c.inside.y + c.inside.h; ++y)
      for (int x = c.inside.x; x < c.inside.x + c.inside.w; ++x) ASSERT_EQ(canvas.At(x, y), once) << c.what << " at " << x << "," << y;
    if (c.inside.x == 8) {
      EXPECT_EQ(changed, 32 * 32) << c.what << ": covers its square and no more";
    }
  }
}

// Painting a mesh in two clipped parts gives the pixels of one paint (what a partial repaint
// relies on), and nothing lands outside the clip; broken triangles draw nothing.
TEST(FillTriangles, ClipsExactlyAndSkipsBrokenTriangles) {
  Mesh m;
  m.Tri({-10, 3}, {70, 11}, {30, 60}, Color(0.9f, 0.2f, 0.1f, 0.7f));
  m.Tri({5, 40}, {60, 2}, {62, 44}, Color(0.1f, 0.8f, 0.3f, 0.4f));
  m.vertices[4].color = Color(0, 0, 1, 1);  // one vertex of another colour: interpolated
  Canvas whole, parts, clipped;
  FillTriangles(whole.surface, whole.All(), m.vertices, m.indices);
  FillTriangles(parts.surface, {0, 0, 64, 20}, m.vertices, m.indices);
  FillTriangles(parts.surface, {0, 20, 64, 28}, m.vertices, m.indices);
  const SDL_Rect clip{10, 12, 30, 9};
  FillTriangles(clipped.surface, clip, m.vertices, m.indices);
  for (int y = 0; y < 48; ++y)
    for (int x = 0; x < 64; ++x) {
      ASSERT_EQ(parts.At(x, y), whole.At(x, y)) << x << "," << y;
      const bool in = x >= clip.x && x < clip.x + clip.w && y >= clip.y && y < clip.y + clip.h;
      ASSERT_EQ(clipped.At(x, y), in ? whole.At(x, y) : BACK) << x << "," << y;
    }

  const float nan = std::numeric_limits<float>::quiet_NaN();
  Mesh broken;
  broken.Tri({nan, 3}, {40, 8}, {20, 30}, Color(1, 1, 1, 1));
  broken.Tri({5, 5}, {20, 20}, {35, 35}, Color(1, 1, 1, 1));  // no area
  broken.Tri({1e30f, 1e30f}, {-1e30f, 5}, {5, 1e30f}, Color(1, 1, 1, 0));  // clear
  broken.indices.insert(broken.indices.end(), {0, 1, 99});  // an index past the vertices
  Canvas untouched;
  FillTriangles(untouched.surface, untouched.All(), broken.vertices, broken.indices);
  for (int y = 0; y < 48; ++y)
    for (int x = 0; x < 64; ++x) ASSERT_EQ(untouched.At(x, y), BACK) << x << "," << y;
}

}  // namespace
}  // namespace engine::sdl
