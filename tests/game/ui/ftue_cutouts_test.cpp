// The tutorial's dark field: cut-outs of every shape and number, overlapping
// or not, leave their inside clear and darken everything else exactly once.
#include "game/ui/ftue_cutouts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace popfall::testing {
namespace {

using engine::Rect;
using engine::Vec2;

// How many of the mesh's triangles cover the point.
int Coverage(const std::vector<engine::Vertex>& v, const std::vector<std::uint32_t>& idx, Vec2 p) {
  auto cross = [](Vec2 a, Vec2 b, Vec2 c) { return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x); };
  int count = 0;
  for (std::size_t i = 0; i + 2 < idx.size(); i += 3) {
    const Vec2 a = v[idx[i]].position, b = v[idx[i + 1]].position, c = v[idx[i + 2]].position;
    if (p.y < std::min({a.y, b.y, c.y}) || p.y > std::max({a.y, b.y, c.y})) continue;
    const float d1 = cross(a, b, p), d2 = cross(b, c, p), d3 = cross(c, a, p);
    const bool neg = d1 < 0 || d2 < 0 || d3 < 0, pos = d1 > 0 || d2 > 0 || d3 > 0;
    const float area = cross(a, b, c);
    if (area != 0 && !(neg && pos)) ++count;
  }
  return count;
}

// Points a few px inside a cut-out are clear, points a few px outside every
// cut-out are dark once, and no point anywhere is dark twice.
TEST(FTUECutouts, TheFieldIsDarkOnceOutsideAndClearInside) {
  const Rect field{0, 0, 1080, 1920};
  struct Case {
    const char* name;
    std::vector<Cutout> cutouts;
  } const cases[] = {
      {"a pill button", {{{300, 1400, 480, 140}, true}}},
      {"a round icon", {{{100, 1600, 160, 160}, true}}},
      {"a three-row block, square", {{{60, 700, 960, 420}, false}}},
      {"bubbles far apart", {{{100, 300, 130, 130}, true}, {{700, 500, 130, 130}, true}}},
      {"bubbles side by side, overlapping", {{{400, 300, 130, 130}, true}, {{500, 300, 130, 130}, true},
                                             {{450, 390, 130, 130}, true}}},
      {"a bubble inside a control's cut-out", {{{300, 1300, 600, 400}, false}, {{500, 1450, 130, 130}, true}}},
      {"a cut-out past the field's edge", {{{-60, -40, 300, 200}, false}, {{980, 1800, 200, 200}, true}}},
      {"nothing cut out", {{{500, 500, 0, 0}, true}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<engine::Vertex> v;
    std::vector<std::uint32_t> idx;
    ShadeMesh(field, c.cutouts, engine::Color::White(), v, idx);
    int clear = 0, dark = 0;
    for (float y = 1.2345f; y < field.h; y += 9.3137f)
      for (float x = 1.4142f; x < field.w; x += 8.9173f) {
        const Vec2 p{x, y};
        const int n = Coverage(v, idx, p);
        ASSERT_LE(n, 1) << "darkened twice at " << x << "," << y;
        bool inside = false, near = false;
        for (const Cutout& cut : c.cutouts) {
          inside = inside || cut.Holds(p, -2);
          near = near || cut.Holds(p, 2);
        }
        if (inside) {
          ASSERT_EQ(n, 0) << "darkened inside a cut-out at " << x << "," << y;
          ++clear;
        } else if (!near) {
          ASSERT_EQ(n, 1) << "left clear outside the cut-outs at " << x << "," << y;
          ++dark;
        }
      }
    EXPECT_GT(dark, 0);
  }
}

// The cut-out's shape suits its target: round gives a circle for a square
// target and a pill for a wide one; square keeps the cards' corner.
TEST(FTUECutouts, RoundIsACapsuleAndSquareKeepsTheCardCorner) {
  const Cutout pill{{0, 0, 400, 100}, true};
  EXPECT_FLOAT_EQ(pill.Radius(0), 50);
  EXPECT_TRUE(pill.Holds({2, 50}));        // the end's middle
  EXPECT_FALSE(pill.Holds({4, 4}));        // its corner is rounded away
  EXPECT_TRUE(pill.Holds({200, 1}));       // the flat top
  const Cutout block{{0, 0, 900, 400}, false};
  EXPECT_LT(block.Radius(0), 50);
  EXPECT_TRUE(block.Holds({15, 15}));      // a block keeps nearly all of its corner
  EXPECT_TRUE(block.Holds({450, 1}));
  const auto span = CutoutSpan(pill, 50);
  ASSERT_TRUE(span);
  EXPECT_FLOAT_EQ(span->first, 0);
  EXPECT_FLOAT_EQ(span->second, 400);
  EXPECT_FALSE(CutoutSpan(pill, 101));
  // The outline has no zero-length edge, though a capsule's arcs share centres.
  const std::vector<Vec2> outline = CutoutOutline(pill, 10);
  for (std::size_t i = 0; i < outline.size(); ++i) {
    const Vec2 a = outline[i], b = outline[(i + 1) % outline.size()];
    EXPECT_GT(std::abs(a.x - b.x) + std::abs(a.y - b.y), 0.01f) << i;
  }
}

}  // namespace
}  // namespace popfall::testing
