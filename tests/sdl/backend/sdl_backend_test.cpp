// The SDL backend headless: screenshots of the requested size, pixels where items were drawn.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/backend/sdl/sdl_platform.h"
#include "engine/engine.h"
#include "engine/gfx/graphics.h"
#include "engine/res/resources.h"
#include "tests/sdl/backend/png_probe.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

class SdlBackendTest : public testing::Test {
 protected:
  std::unique_ptr<SdlPlatform> Start(int w, int h) {
    SdlOptions o;
    o.headless = true;
    o.width = w;
    o.height = h;
    o.audio = false;
    std::string error;
    auto p = SdlPlatform::Create(engine, o, error);
    EXPECT_TRUE(p) << error;
    return p;
  }
  std::string TempPng(const std::string& name) {
    return (fs::temp_directory_path() / (name + "_" + std::to_string(::getpid()) + ".png")).string();
  }
  Engine engine;
};

TEST_F(SdlBackendTest, ScreenshotIsAPngOfTheSurfaceSize) {
  struct Size {
    int w, h;
  };
  for (Size size : {Size{1080, 1920}, Size{333, 200}}) {
    auto platform = Start(size.w, size.h);
    ASSERT_TRUE(platform);
    engine.Tick(1 / 60.0f);
    std::string file = TempPng("shot");
    std::string error;
    ASSERT_TRUE(platform->SaveScreenshot(file, error)) << error;
    auto png = testing_png::PngSize(file);
    ASSERT_TRUE(png);
    EXPECT_EQ(png->first, uint32_t(size.w));
    EXPECT_EQ(png->second, uint32_t(size.h));
    fs::remove(file);
  }
}

TEST_F(SdlBackendTest, NoScreenshotBeforeAFrameIsDrawn) {
  auto platform = Start(64, 64);
  ASSERT_TRUE(platform);
  engine.SetDrawThisFrame(false);
  engine.Tick(1 / 60.0f);
  std::string error;
  EXPECT_FALSE(platform->SaveScreenshot(TempPng("none"), error));
  EXPECT_FALSE(error.empty());
}

// The last frame, read back from a screenshot through the backend's own PNG loader
// (the engine's resource root must be the temporary directory).
Image LastFrame(Engine& engine, SdlPlatform& platform) {
  static int counter = 0;
  std::string name = "px_" + std::to_string(::getpid()) + "_" + std::to_string(counter++);
  fs::path file = fs::temp_directory_path() / (name + ".png");
  std::string error;
  EXPECT_TRUE(platform.SaveScreenshot(file.string(), error)) << error;
  Resources& res = Resources::Of(engine);
  const Image* image = res.GetImage(res.GetSprite(name));
  Image copy = image ? *image : Image();
  res.Release(name);
  fs::remove(file);
  return copy;
}

Color PixelAt(Engine& engine, SdlPlatform& platform, int x, int y) {
  Image frame = LastFrame(engine, platform);
  return frame.Valid() ? frame.Get(x, y) : Color::Clear();
}

TEST_F(SdlBackendTest, SpritesTintAndTheScreenEffectShowInPixels) {
  auto platform = Start(108, 192);
  ASSERT_TRUE(platform);
  Resources::Of(engine).SetRoot(fs::temp_directory_path());
  Graphics& g = Graphics::Of(engine);
  // A red canvas-filling rectangle under the effect layer, a green one above it on the right half.
  g.AddSubmitter([](DrawList& list) {
    list.AddSprite({Space::Canvas, 0, 0}, SpriteDraw::FromRect(NO_TEXTURE, {0, 0, 1080, 1920}, Color(1, 0, 0)));
    list.AddSprite({Space::Canvas, sorting_layers::UI, 0},
                   SpriteDraw::FromRect(NO_TEXTURE, {540, 0, 540, 1920}, Color(0, 1, 0)));
  });
  engine.Tick(1 / 60.0f);
  Color red = PixelAt(engine, *platform, 20, 100);
  EXPECT_GT(red.r, 0.95f);
  EXPECT_LT(red.g, 0.05f);

  g.effect().desaturate = 1;
  g.effect().dim = 0.5f;
  engine.Tick(1 / 60.0f);
  Color grey = PixelAt(engine, *platform, 20, 100);
  EXPECT_NEAR(grey.r, grey.g, 0.02f);  // no colour left
  EXPECT_NEAR(grey.r, 0.3f * 0.5f, 0.04f);  // red's luminance, halved
  engine.Tick(1 / 60.0f);
  Color green = PixelAt(engine, *platform, 100, 100);
  EXPECT_GT(green.g, 0.95f);  // above the effect layer: untouched
}

TEST_F(SdlBackendTest, TurnedSpritesFollowTheWorldsCounterClockwiseAngles) {
  auto platform = Start(108, 192);
  ASSERT_TRUE(platform);
  Resources::Of(engine).SetRoot(fs::temp_directory_path());
  // Left half red, right half green.
  Image image(32, 32, Color(1, 0, 0));
  for (int y = 0; y < 32; ++y)
    for (int x = 16; x < 32; ++x) image.Set(x, y, Color(0, 1, 0));
  TextureId id = Resources::Of(engine).CreateTexture(image);
  float rotation = 90;
  Graphics::Of(engine).AddSubmitter([&](DrawList& list) {
    SpriteDraw s;
    s.texture = id;
    s.size = {4, 4};
    s.rotation = rotation;
    list.AddSprite({Space::World, 0, 0}, s);
  });
  engine.Tick(1 / 60.0f);
  // A quarter turn counter-clockwise puts the right half on top.
  Color top = PixelAt(engine, *platform, 54, 80), bottom = PixelAt(engine, *platform, 54, 112);
  EXPECT_GT(top.g, 0.9f);
  EXPECT_GT(bottom.r, 0.9f);
  rotation = 0;
  engine.Tick(1 / 60.0f);
  EXPECT_GT(PixelAt(engine, *platform, 40, 96).r, 0.9f);
  EXPECT_GT(PixelAt(engine, *platform, 68, 96).g, 0.9f);
}

// Source over, one layer at a time on 8-bit pixels: what a plain per-pixel blend would give.
void ReferenceBlend(Image& frame, const Image& sprite, int left, int top, Color tint) {
  for (int y = 0; y < sprite.height; ++y)
    for (int x = 0; x < sprite.width; ++x) {
      int fx = left + x, fy = top + y;
      if (fx < 0 || fy < 0 || fx >= frame.width || fy >= frame.height) continue;
      const uint8_t* s = sprite.Pixel(x, y);
      uint8_t* d = frame.Pixel(fx, fy);
      float a = s[3] / 255.0f * tint.a;
      float k[3] = {tint.r, tint.g, tint.b};
      for (int c = 0; c < 3; ++c) d[c] = uint8_t(std::lround(s[c] * k[c] * a + d[c] * (1 - a)));
    }
}

// Turned clockwise on screen by quarter turns (a square image).
Image QuarterTurns(const Image& image, int turns) {
  Image out = image;
  for (int t = 0; t < turns; ++t) {
    Image in = out;
    for (int y = 0; y < in.height; ++y)
      for (int x = 0; x < in.width; ++x) std::copy_n(in.Pixel(y, in.width - 1 - x), 4, out.Pixel(x, y));
  }
  return out;
}

// Overlapping, tinted, faded, turned and clipped sprites, drawn at their own pixel size, against
// the plain blend: the fast path's premultiplied, fixed-point arithmetic may differ by one step.
TEST_F(SdlBackendTest, SpritesBlendLikeAPlainPerPixelBlend) {
  auto platform = Start(108, 192);  // a tenth of the canvas: 10 canvas units a pixel
  ASSERT_TRUE(platform);
  Resources& res = Resources::Of(engine);
  res.SetRoot(fs::temp_directory_path());
  Image background(108, 192);
  for (int y = 0; y < 192; ++y)
    for (int x = 0; x < 108; ++x) {
      uint8_t* p = background.Pixel(x, y);
      p[0] = uint8_t(x * 2), p[1] = uint8_t(y), p[2] = uint8_t(255 - x), p[3] = 255;
    }
  // A soft-edged disc of varied colour, with a few see-through texels inside its opaque part.
  constexpr int SIZE = 24;
  Image sprite(SIZE, SIZE);
  for (int y = 0; y < SIZE; ++y)
    for (int x = 0; x < SIZE; ++x) {
      float d = std::hypot(x + 0.5f - SIZE / 2.0f, y + 0.5f - SIZE / 2.0f);
      uint8_t* p = sprite.Pixel(x, y);
      p[0] = uint8_t(40 + x * 9), p[1] = uint8_t(250 - y * 8), p[2] = uint8_t((x * y * 7) % 256);
      p[3] = uint8_t(std::clamp((11.5f - d) * 60.0f, 0.0f, 255.0f));
      if (p[3] == 255 && (x + 2 * y) % 9 == 0) p[3] = 90;
    }
  TextureId backgroundId = res.CreateTexture(background), spriteId = res.CreateTexture(sprite);
  struct Case {
    int x, y;  // top-left corner in surface pixels
    Color tint;
    int quarterTurns;
  };
  const Case cases[] = {
      {10, 10, Color::White(), 0},           {20, 18, Color(1, 0.5f, 0.25f), 0},
      {30, 30, Color(1, 1, 1, 0.5f), 0},     {-8, 100, Color(0.2f, 0.8f, 1, 0.75f), 0},
      {90, 180, Color(0.6f, 0.6f, 0.3f), 0}, {50, 60, Color::White(), 1},
      {60, 70, Color(1, 1, 1, 0.6f), 2},     {70, 120, Color(0.9f, 0.3f, 0.7f), 3},
      {40, 150, Color(1, 1, 1, 0), 0},       {0, -10, Color(0.5f, 1, 0.5f, 0.9f), 1},
  };
  Graphics::Of(engine).AddSubmitter([&](DrawList& list) {
    list.AddSprite({Space::Canvas, 0, -1}, SpriteDraw::FromRect(backgroundId, {0, 0, 1080, 1920}));
    int order = 0;
    for (const Case& c : cases) {
      SpriteDraw s = SpriteDraw::FromRect(spriteId, {c.x * 10.0f, c.y * 10.0f, SIZE * 10.0f, SIZE * 10.0f}, c.tint);
      s.rotation = 90.0f * float(c.quarterTurns);
      list.AddSprite({Space::Canvas, 0, order++}, s);
    }
  });
  engine.Tick(1 / 60.0f);
  Image frame = LastFrame(engine, *platform);
  ASSERT_TRUE(frame.Valid());
  Image expected = background;
  for (const Case& c : cases) ReferenceBlend(expected, QuarterTurns(sprite, c.quarterTurns), c.x, c.y, c.tint);
  int worst = 0, worstX = 0, worstY = 0;
  for (int y = 0; y < 192; ++y)
    for (int x = 0; x < 108; ++x)
      for (int c = 0; c < 3; ++c) {
        int diff = std::abs(int(frame.Pixel(x, y)[c]) - int(expected.Pixel(x, y)[c]));
        if (diff > worst) worst = diff, worstX = x, worstY = y;
      }
  EXPECT_LE(worst, 1) << "at " << worstX << ", " << worstY;
}

TEST_F(SdlBackendTest, TextMeasuresWiderForLongerStringsAndWraps) {
  auto platform = Start(108, 192);
  ASSERT_TRUE(platform);
  Vec2 a = platform->MeasureText("Pop", 40, 0, false);
  Vec2 b = platform->MeasureText("Pop Pop Pop", 40, 0, false);
  EXPECT_GT(a.x, 20);
  EXPECT_GT(b.x, a.x * 2);
  Vec2 wrapped = platform->MeasureText("Pop Pop Pop Pop Pop Pop", 40, 150, false);
  EXPECT_LE(wrapped.x, 150);
  EXPECT_GT(wrapped.y, a.y * 1.5f);
  // Right-to-left and CJK strings shape with their own fonts instead of failing.
  EXPECT_GT(platform->MeasureText("مرحبا", 40, 0, false).x, 10);
  EXPECT_GT(platform->MeasureText("こんにちは", 40, 0, false).x, 10);
}

}  // namespace
}  // namespace engine
