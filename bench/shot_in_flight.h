// Timing whole logic frames while one shot is always in the air: it is
// relaunched (outside the timing) whenever it lands.
#pragma once

#include <benchmark/benchmark.h>

#include "engine/core/math.h"
#include "engine/engine.h"
#include "game/core/ball_types.h"
#include "game/playfield/mesh_manager.h"
#include "game/playfield/ball.h"

namespace popfall::bench {

inline void TickWithShotInFlight(benchmark::State& state, engine::Engine& engine, MeshManager& mesh,
                                 engine::Vec2 direction, float speed) {
  Ball* shot = nullptr;
  auto launch = [&] {
    if (shot && !shot->launched) shot->PopNow();
    shot = mesh.CreateBall({0, -4.6f}, BallColors::Pink, true, 0);
    shot->StartBall(direction, speed, false);
  };
  launch();
  for (auto _ : state) {
    engine.Tick(1.0f / 60);
    if (!shot->launched) {
      state.PauseTiming();
      launch();
      state.ResumeTiming();
    }
  }
}

}  // namespace popfall::bench
