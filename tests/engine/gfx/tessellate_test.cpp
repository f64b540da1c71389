// Triangulation of sprites and lines into surface pixels.
#include "engine/gfx/tessellate.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

RenderView View() {
  RenderView view;
  view.letterbox = Letterbox::Fit({1080, 1920});
  return view;
}

TEST(Tessellate, WorldSpriteIsUprightOnScreen) {
  RenderView view = View();
  Geometry g;
  SpriteDraw s;
  s.size = {2, 1};
  Vec2 px = AppendSprite(g, s, Space::World, view);
  ASSERT_EQ(g.vertices.size(), 4u);
  ASSERT_EQ(g.indices.size(), 6u);
  float ppu = view.camera.CanvasPixelsPerUnit();
  EXPECT_NEAR(px.x, 2 * ppu, 1e-3f);
  // First corner is the image's top-left: left of and above the centre on screen, v = 0.
  EXPECT_LT(g.vertices[0].position.x, 540);
  EXPECT_LT(g.vertices[0].position.y, 960);
  EXPECT_EQ(g.vertices[0].uv, (Vec2{0, 0}));
  EXPECT_NEAR(g.vertices[2].position.y - g.vertices[0].position.y, ppu, 1e-3f);
}

TEST(Tessellate, RotationTurnsCounterClockwiseInTheWorld) {
  RenderView view = View();
  Geometry g;
  SpriteDraw s;
  s.size = {2, 0.01f};
  s.rotation = 90;
  AppendSprite(g, s, Space::World, view);
  // After a quarter turn the sprite's right edge points up (smaller y on screen).
  Vec2 right = (g.vertices[1].position + g.vertices[2].position) * 0.5f;
  EXPECT_NEAR(right.x, 540, 0.5f);
  EXPECT_LT(right.y, 960);
}

TEST(Tessellate, LineHasAQuadPerSegmentAndItsWidth) {
  RenderView view = View();
  Geometry g;
  const Vec2 pts[] = {{100, 100}, {300, 100}, {300, 300}};
  LineDraw line;
  line.width = 10;
  line.pointCount = 3;
  AppendLine(g, pts, line, Space::Canvas, view);
  EXPECT_EQ(g.vertices.size(), 6u);
  EXPECT_EQ(g.indices.size(), 12u);
  EXPECT_NEAR(Vec2::Distance(g.vertices[0].position, g.vertices[1].position), 10, 1e-3f);
  line.closed = true;
  g.Clear();
  AppendLine(g, pts, line, Space::Canvas, view);
  EXPECT_EQ(g.indices.size(), 18u);  // the closing segment too
}

}  // namespace
}  // namespace engine
