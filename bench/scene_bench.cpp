// One scene frame of 2,000 objects, each with a small behaviour and a sprite: logic plus draw-list building.
#include <benchmark/benchmark.h>

#include "engine/backend/null/null_backend.h"
#include "engine/engine.h"
#include "engine/gfx/sprite_renderer.h"
#include "engine/res/resources.h"
#include "engine/scene/game_object.h"

namespace {

using namespace engine;

// Trivial per-frame work, like a bubble bobbing in place.
class Bob : public Component {
 public:
  void Update() override {
    phase_ += time().deltaTime;
    transform().localPosition.y = base_ + 0.01f * (phase_ - float(int(phase_)));
  }
  void Start() override { base_ = transform().localPosition.y; }

 private:
  float phase_ = 0, base_ = 0;
};

void BM_SceneFrame2000(benchmark::State& state) {
  Engine engine;
  NullBackend backend(engine);
  Resources::Of(engine).RegisterFactory("Bench/", [](std::string_view) { return std::optional<Image>(Image(64, 64)); });
  for (int i = 0; i < 2000; ++i) {
    auto* o = engine.world().CreateObject("Ball");
    o->transform().localPosition = {float(i % 11) * 0.6f - 3, float(i / 11) * 0.5f - 5};
    o->AddComponent<Bob>();
    o->AddComponent<SpriteRenderer>("Bench/Ball", Vec2{0.66f, 0.66f});
  }
  engine.Tick(1 / 60.0f);
  for (auto _ : state) {
    engine.Tick(1 / 60.0f);
    benchmark::DoNotOptimize(backend.LastCount(DrawKind::Sprite));
  }
  state.counters["sprites"] = double(backend.LastCount(DrawKind::Sprite));
}
BENCHMARK(BM_SceneFrame2000)->Unit(benchmark::kMillisecond);

}  // namespace
