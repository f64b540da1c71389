// One software-rendered frame of 800 sprites on a 1080 × 1920 off-screen surface.
#include <benchmark/benchmark.h>

#include "bench/headless_platform.h"
#include "engine/engine.h"
#include "engine/gfx/graphics.h"
#include "engine/res/resources.h"
#include "engine/time/random.h"

namespace {

using namespace engine;

Image Ball() {
  Image image(128, 128);
  paint::Disc(image, {64, 64}, 60, Color::Rgb(0x4fb3ff));
  paint::Disc(image, {46, 44}, 18, Color(1, 1, 1, 0.6f), 10);
  return image;
}

// A background, then 800 sprites scattered over the play area, a tenth of them
// rotated, each with its own tint. The argument is the sprite size in pixels:
// 113 is a bubble (0.66 world units) at this resolution, so 800 of them cover
// the screen five times over; 64 is a more typical mix of bubbles, icons and effects.
void BM_Render800Sprites(benchmark::State& state) {
  const float size = float(state.range(0)) / Camera().CanvasPixelsPerUnit();
  Engine engine;
  auto platform = bench::HeadlessPlatform(engine, state);
  if (!platform) return;
  Resources& res = Resources::Of(engine);
  TextureId ball = res.CreateTexture(Ball());
  TextureId background = res.CreateTexture(Image(540, 960, Color::Rgb(0x283060)));
  Random random(3);
  std::vector<SpriteDraw> sprites;
  for (int i = 0; i < 800; ++i) {
    SpriteDraw s;
    s.texture = ball;
    s.center = {random.Range(-3.0f, 3.0f), random.Range(-5.0f, 5.0f)};
    s.size = {size, size};
    s.tint = Color::Lerp(Color::White(), Color::Rgb(0xff80c0), random.Value());
    s.rotation = i % 10 == 0 ? random.Range(0.0f, 360.0f) : 0;
    sprites.push_back(s);
  }
  Graphics& g = Graphics::Of(engine);
  g.AddSubmitter([&](DrawList& list) {
    list.AddSprite({Space::Canvas, -100, 0}, SpriteDraw::FromRect(background, {0, 0, 1080, 1920}));
    for (const SpriteDraw& s : sprites) list.AddSprite({Space::World, 0, 0}, s);
  });
  g.DrawFrame();  // uploads the textures once
  for (auto _ : state) g.DrawFrame();
  state.counters["sprites"] = double(g.drawList().Count(DrawKind::Sprite));
}
BENCHMARK(BM_Render800Sprites)->Arg(113)->Arg(64)->Unit(benchmark::kMillisecond);

}  // namespace
