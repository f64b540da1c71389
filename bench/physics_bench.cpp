// Collision benchmarks: batches of 1,000 circle casts against a grid of 800 bubbles, and one fixed step.
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "engine/physics/physics_world.h"

namespace {

using engine::Vec2;

constexpr int BUBBLES = 800;
constexpr int COLUMNS = 11;
constexpr float BUBBLE_RADIUS = 0.33f;
constexpr float ROW_HEIGHT = 0.6f;
constexpr int CASTS = 1000;
constexpr int BALL_LAYER = 9;
constexpr int WALL_LAYER = 20;

// Offset rows of bubbles above the launcher, between two side walls.
void BuildField(engine::PhysicsWorld& world) {
  for (int i = 0; i < BUBBLES; ++i) {
    int row = i / COLUMNS, column = i % COLUMNS;
    float x = -3.3f + column * 2 * BUBBLE_RADIUS + (row % 2 ? BUBBLE_RADIUS : 0.0f);
    world.CreateCircle({x, row * ROW_HEIGHT}, BUBBLE_RADIUS, {.layer = BALL_LAYER, .userData = uint64_t(i)});
  }
  world.CreateEdge({-3.8f, -6}, {-3.8f, 50}, {.layer = WALL_LAYER});
  world.CreateEdge({3.8f, -6}, {3.8f, 50}, {.layer = WALL_LAYER});
}

struct Cast {
  Vec2 origin;
  Vec2 direction;
  float distance;
};

void RunCasts(benchmark::State& state, const std::vector<Cast>& casts) {
  engine::PhysicsWorld world;
  BuildField(world);
  const uint32_t mask = engine::LayerBit(BALL_LAYER) | engine::LayerBit(WALL_LAYER);
  int hits = 0;
  for (auto _ : state) {
    for (const Cast& c : casts) {
      auto hit = world.CircleCast(c.origin, BUBBLE_RADIUS + 0.05f, c.direction, c.distance, mask);
      hits += hit.has_value();
      benchmark::DoNotOptimize(hit);
    }
  }
  state.counters["hit_share"] = double(hits) / double(state.iterations() * casts.size());
  state.counters["per_cast_ns"] =
      benchmark::Counter(double(casts.size()), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// What the aim lines do: 100-unit casts from the launcher, up and to the sides.
void BM_AimCasts1000(benchmark::State& state) {
  std::mt19937 rng(7);
  std::uniform_real_distribution<float> angle(8, 172);
  std::vector<Cast> casts;
  for (int i = 0; i < CASTS; ++i) casts.push_back({{0, -5}, Vec2::FromAngle(angle(rng)), 100});
  RunCasts(state, casts);
}
BENCHMARK(BM_AimCasts1000)->Unit(benchmark::kMicrosecond);

// Short casts from anywhere in the field in any direction, often starting among bubbles.
void BM_ScatteredCasts1000(benchmark::State& state) {
  std::mt19937 rng(11);
  std::uniform_real_distribution<float> x(-3.5f, 3.5f), y(-5, 45), angle(0, 360);
  std::vector<Cast> casts;
  for (int i = 0; i < CASTS; ++i) casts.push_back({{x(rng), y(rng)}, Vec2::FromAngle(angle(rng)), 3});
  RunCasts(state, casts);
}
BENCHMARK(BM_ScatteredCasts1000)->Unit(benchmark::kMicrosecond);

// One fixed step with a shot in flight, a falling bubble and the kill-line trigger.
void BM_StepWithKillLine(benchmark::State& state) {
  engine::PhysicsWorld world;
  BuildField(world);
  world.CreateBox({0, -5.5f}, {4, 0.1f}, 0, {.isTrigger = true});
  for (Vec2 v : {Vec2{3, 12}, Vec2{0, -4}}) {
    auto collider = world.CreateCircle({0, -4}, BUBBLE_RADIUS, {.layer = 17});
    auto body = world.CreateBody({.position = {0, -4}, .velocity = v});
    world.AttachCollider(body, collider);
  }
  world.SetLayerCollision(17, BALL_LAYER, false);
  for (auto _ : state) {
    world.Step(0.02f);
    benchmark::DoNotOptimize(world.TriggerEnterEvents().data());
  }
}
BENCHMARK(BM_StepWithKillLine)->Unit(benchmark::kMicrosecond);

}  // namespace
