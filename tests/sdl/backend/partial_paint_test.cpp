// Skipped and partial paints: a frame painted over the last one equals the same frame painted whole.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/backend/sdl/sdl_platform.h"
#include "engine/core/read_file.h"
#include "engine/engine.h"
#include "engine/gfx/graphics.h"
#include "engine/res/resources.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Cells are 4 pixels wide, and (0,0) falls in a `b` cell: x = 3 gives 0, so `b`, while x = 4 gives
// 1, so `a`. The callers pass translucent colours, so blending over pixels left from the last
// frame would change the result.
Image Checker(int size, Color a, Color b) {
  Image image(size, size);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) image.Set(x, y, ((x / 4 + y / 4) % 2) ? a : b);
  return image;
}

// One engine with its headless surface; the scene is a function of a step number.
struct Painted {
  // `repaintAll` is the one setting that differs between the two sides of a comparison. The
  // submitter captures `this`, so a Painted must stay at its address while its engine ticks.
  explicit Painted(bool repaintAll) {
    SdlOptions o;
    o.headless = true;
    o.width = 270;
    // At width 270 a 1080 x 1920 canvas scales by 1/4 to 480 rows, which leaves 40 rows for the
    // bars.
    o.height = 520;  // bars above and below the canvas
    o.audio = false;
    o.repaintAll = repaintAll;
    std::string error;
    platform = SdlPlatform::Create(engine, o, error);
    EXPECT_TRUE(platform) << error;
    Resources& res = Resources::Of(engine);
    ball = res.CreateTexture(Checker(32, Color(1, 0.8f, 0.2f), Color(0.2f, 0.3f, 1, 0.6f)));
    spark = res.CreateTexture(Checker(8, Color(1, 1, 1, 0.9f), Color(1, 0.5f, 0, 0.3f)));
    Graphics::Of(engine).AddSubmitter([this](DrawList& list) { Build(list); });
  }

  // Everything drawn depends on `step` and `ballStep` alone, so repeating a step submits an
  // identical list. That is what lets a frame be skipped.
  void Build(DrawList& list) const {
    const float t = float(step);
    SpriteDraw back = SpriteDraw::FromRect(NO_TEXTURE, {0, 0, 1080, 1920}, Color::Rgb(0x203050));
    list.AddSprite({Space::Canvas, -100, 0}, back);
    SpriteDraw moving;
    moving.texture = ball;
    moving.center = {-2 + 0.37f * float(ballStep), 1.5f};
    moving.size = {1.3f, 1.3f};
    list.AddSprite({Space::World, 0, 0}, moving);
    SpriteDraw turning = moving;
    // The copy keeps the texture and size but replaces the centre, so this sprite ignores
    // `ballStep`.
    turning.center = {1.5f, -0.5f};
    turning.rotation = 17 * t;
    turning.tint = Color(1, 1, 1, 0.7f);
    list.AddSprite({Space::World, 0, 1}, turning);
    const Vec2 aim[] = {{0, -4}, {0.05f * t - 0.2f, -3.2f}, {0.4f, -2.6f}};
    list.AddLine({Space::World, 5, 0}, aim, 0.12f, Color(1, 1, 1, 0.8f), Color(1, 1, 1, 0.1f));
    Particle p[3];
    for (int i = 0; i < 3; ++i) {
      p[i].position = {0.3f * float(i) - 0.1f * t, -2.0f + 0.05f * t};
      p[i].size = 0.35f;
      p[i].rotation = 30 * t + float(i) * 40;
      p[i].color = Color(1, 1, 1, 0.8f);
    }
    list.AddParticles({Space::World, 6, 0}, spark, p);
    TextDraw label;
    label.position = {540, 1700};
    label.fontSize = 90;
    list.AddText({Space::Canvas, 1000, 0}, step < 3 ? "Score 120" : "Score 4520", label);
    // The clip's edge moves from 400 at step 0 to 470 at step 7, so the green rectangle, spanning
    // 300 to 600, shows 100 units at first and 170 at the end.
    list.SetClip(Rect{0, 0, 1080, 400 + 10 * t});
    list.AddSprite({Space::Canvas, 1001, 0}, SpriteDraw::FromRect(NO_TEXTURE, {100, 300, 200, 300}, Color(0, 1, 0, 0.4f)));
  }

  std::string Frame(int at, float dim = 0) {
    step = ballStep = at;
    // The effect stays set between ticks, so it is written on each call; the default 0 clears an
    // earlier dim.
    Graphics::Of(engine).effect().dim = dim;
    Graphics::Of(engine).effect().desaturate = dim;
    engine.Tick(1 / 60.0f);
    // Two Painted objects live at once in the first test, so the name carries the object's address
    // as well as the process id.
    fs::path file = fs::temp_directory_path() /
                    ("partial_" + std::to_string(::getpid()) + "_" + std::to_string(reinterpret_cast<uintptr_t>(this)) + ".png");
    std::string error;
    EXPECT_TRUE(platform->SaveScreenshot(file.string(), error)) << error;
    std::string bytes = engine::ReadWholeFile(file).value_or("");
    fs::remove(file);
    return bytes;
  }

  // Declared before `platform`, which is created from it, so the platform is destroyed first.
  Engine engine;
  std::unique_ptr<SdlPlatform> platform;
  TextureId ball = NO_TEXTURE, spark = NO_TEXTURE;
  // Kept apart from `step` so that a test can move the ball while the rest stands still.
  int step = 0, ballStep = 0;
};

TEST(PartialPaint, FramesPaintedOverTheLastEqualWholePaintsPixelForPixel) {
  Painted partial(false), whole(true);
  ASSERT_TRUE(partial.platform && whole.platform);
  enum Paint { NONE, PART, WHOLE };
  struct Step {
    int at;
    float dim;
    Paint paint;  // what the partial side paints
  };
  // Moves, an unchanged frame, new text, a dimmed and desaturated screen, then motion under it.
  const Step steps[] = {{0, 0, WHOLE}, {1, 0, PART},    {2, 0, PART},    {2, 0, NONE},  {3, 0, PART},
                        {4, 0.4f, WHOLE}, {5, 0.4f, PART}, {5, 0.4f, NONE}, {6, 0, WHOLE}, {7, 0, PART}};
  // Both sides go through the same steps in order, because a partial paint builds on the frame
  // before it.
  for (const Step& s : steps) {
    std::string expected = whole.Frame(s.at, s.dim);
    std::string got = partial.Frame(s.at, s.dim);
    // Comparing inside EXPECT_TRUE keeps the PNG bytes out of the failure message.
    EXPECT_TRUE(got == expected) << "step " << s.at << " dim " << s.dim << ": partial paint differs";
    const PaintReport& report = partial.platform->lastPaint();
    // `whole` counts only when something was painted; a skipped frame is NONE whatever it holds.
    EXPECT_EQ(report.painted ? report.whole ? WHOLE : PART : NONE, s.paint) << "step " << s.at;
    EXPECT_TRUE(whole.platform->lastPaint().whole);
  }
}

TEST(PartialPaint, AMovingItemRepaintsLessThanTheSurface) {
  Painted partial(false);
  ASSERT_TRUE(partial.platform);
  partial.Frame(0);
  EXPECT_TRUE(partial.platform->lastPaint().whole);
  // Ticks directly, since Frame would set `step` as well and move the other items.
  partial.ballStep = 1;
  partial.engine.Tick(1 / 60.0f);
  const PaintReport& report = partial.platform->lastPaint();
  EXPECT_TRUE(report.painted);
  EXPECT_FALSE(report.whole);
  // The limit is 70200 of the surface's 140400 pixels.
  EXPECT_LT(report.pixels, 270 * 520 / 2);
}

}  // namespace
}  // namespace engine
