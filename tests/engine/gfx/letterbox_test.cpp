// Canvas fitting and the window ↔ canvas ↔ world conversions input and hit tests rely on.
#include "engine/gfx/camera.h"
#include "engine/gfx/letterbox.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

struct FitCase {
  Vec2 surface;
  float scale;
  Vec2 offset;
};

class LetterboxFit : public testing::TestWithParam<FitCase> {};

TEST_P(LetterboxFit, ScalesToFitAndCentres) {
  const FitCase& c = GetParam();
  Letterbox box = Letterbox::Fit(c.surface);
  EXPECT_NEAR(box.scale, c.scale, 1e-5f);
  EXPECT_NEAR(box.offset.x, c.offset.x, 1e-3f);
  EXPECT_NEAR(box.offset.y, c.offset.y, 1e-3f);
  // The canvas corners land on the fitted rectangle and come back exactly.
  for (Vec2 corner : {Vec2{0, 0}, Vec2{CANVAS_WIDTH, CANVAS_HEIGHT}, Vec2{540, 960}}) {
    Vec2 s = box.CanvasToSurface(corner);
    EXPECT_GE(s.x, -1e-3f);
    EXPECT_LE(s.x, c.surface.x + 1e-3f);
    Vec2 back = box.SurfaceToCanvas(s);
    EXPECT_NEAR(back.x, corner.x, 1e-2f);
    EXPECT_NEAR(back.y, corner.y, 1e-2f);
  }
}

INSTANTIATE_TEST_SUITE_P(Surfaces, LetterboxFit,
                         testing::Values(FitCase{{1080, 1920}, 1.0f, {0, 0}},        // exact
                                         FitCase{{540, 960}, 0.5f, {0, 0}},          // half
                                         FitCase{{1920, 1080}, 0.5625f, {656.25f, 0}},  // landscape: side bars
                                         FitCase{{1080, 2400}, 1.0f, {0, 240}},      // tall phone: top and bottom bars
                                         FitCase{{500, 960}, 500.0f / 1080, {0, 35.5556f}}));

TEST(Letterbox, PointsInTheBarsAreOutsideTheCanvas) {
  Letterbox box = Letterbox::Fit({1920, 1080});
  EXPECT_FALSE(box.IsInsideCanvas(box.SurfaceToCanvas({100, 500})));
  EXPECT_TRUE(box.IsInsideCanvas(box.SurfaceToCanvas({960, 540})));
}

TEST(Letterbox, ZeroSizedSurfaceStaysFinite) {
  Letterbox box = Letterbox::Fit({0, 0});
  Vec2 p = box.SurfaceToCanvas({10, 10});
  EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
}

TEST(Camera, CanvasAndWorldMapBothWays) {
  Camera camera;
  camera.center = {1, -2};
  camera.FitWidth(6.4f);
  EXPECT_NEAR(camera.HalfWidth(), 3.2f, 1e-5f);
  struct Case {
    Vec2 canvas, world;
  };
  const float hh = camera.halfHeight;
  const Case cases[] = {
      {{540, 960}, {1, -2}},                  // centre
      {{0, 0}, {1 - 3.2f, -2 + hh}},          // top-left is up in the world
      {{1080, 1920}, {1 + 3.2f, -2 - hh}},    // bottom-right
  };
  for (const Case& c : cases) {
    Vec2 w = camera.CanvasToWorld(c.canvas);
    EXPECT_NEAR(w.x, c.world.x, 1e-4f);
    EXPECT_NEAR(w.y, c.world.y, 1e-4f);
    Vec2 back = camera.WorldToCanvas(w);
    EXPECT_NEAR(back.x, c.canvas.x, 1e-2f);
    EXPECT_NEAR(back.y, c.canvas.y, 1e-2f);
  }
}

TEST(Camera, WindowPixelToWorldThroughTheLetterbox) {
  // A landscape window: its middle is the world centre, whatever the bars.
  Letterbox box = Letterbox::Fit({1600, 900});
  Camera camera;
  Vec2 w = camera.CanvasToWorld(box.SurfaceToCanvas({800, 450}));
  EXPECT_NEAR(w.x, 0, 1e-4f);
  EXPECT_NEAR(w.y, 0, 1e-4f);
  // The top of the window is the top of the view.
  EXPECT_NEAR(camera.CanvasToWorld(box.SurfaceToCanvas({800, 0})).y, camera.halfHeight, 1e-3f);
}

}  // namespace
}  // namespace engine
