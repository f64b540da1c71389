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

// One pixel of the last frame, read back from a screenshot through the backend's own PNG loader
// (the engine's resource root must be the temporary directory).
Color PixelAt(Engine& engine, SdlPlatform& platform, int x, int y) {
  static int counter = 0;
  std::string name = "px_" + std::to_string(::getpid()) + "_" + std::to_string(counter++);
  fs::path file = fs::temp_directory_path() / (name + ".png");
  std::string error;
  EXPECT_TRUE(platform.SaveScreenshot(file.string(), error)) << error;
  Resources& res = Resources::Of(engine);
  const Image* image = res.GetImage(res.GetSprite(name));
  Color c = image ? image->Get(x, y) : Color::Clear();
  res.Release(name);
  fs::remove(file);
  return c;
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
