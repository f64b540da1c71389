// Shooting benchmarks: one aim prediction (three predicted lines with their target cells) and one landing-ghost preview.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/physics/physics_world.h"
#include "game/shooting/aim_math.h"
#include "game/shooting/aim_path.h"
#include "game/playfield/ball_flight.h"
#include "game/shooting/landing_ghost.h"
#include "game/shooting/shooter_layout.h"

namespace {

using engine::Vec2;
using namespace popfall;

// A full 70-row grid whose bottom eight rows show, as a long endless round has it.
struct Field {
  FlightGrid grid;
  engine::PhysicsWorld world;
  Field() {
    grid.cell0 = {-3.25f, 5.325f + 62 * grid::ROW_PITCH};
    grid.catapultY = shooter_layout::LAUNCHER_POS.y;
    for (int i = 0; i < grid::MAP_SIZE; ++i) {
      if (grid::IsOutsideWall(grid::RowOf(i), grid::ColOf(i))) continue;
      grid.occupied[i] = 1;
      const Vec2 at = grid.CellPosition(i);
      // Colliders exist only in the collision band, as the bubbles keep them.
      if (grid.IsColliderable(at.y)) world.CreateCircle(at, 0.33f, {.layer = LAYER_BALL});
    }
    for (float side : {-1.0f, 1.0f})
      world.CreateBox({side * (shooter_layout::WALL_FACE_X + 0.2f), 0}, {0.2f, 20}, 0, {.layer = LAYER_SIDE_BORDER});
  }
};

const Vec2 PULLS[] = {{-1.2f, -7.0f}, {0.4f, -6.8f}, {2.6f, -6.4f}, {-2.9f, -6.3f}, {0.0f, -7.2f}};

void AimPrediction(benchmark::State& state) {
  Field field;
  const Vec2 root = shooter_layout::LAUNCHER_POS;
  size_t pull = 0;
  for (auto _ : state) {
    const Vec2 p = PULLS[pull++ % std::size(PULLS)];
    for (int line = 0; line < 3; ++line) {
      AimPathRequest request;
      request.rootPos = root;
      request.direction = aim::ShotDirection(p, root.y, root, line);
      const AimPath path = CalculateWaypoints(field.world, request);
      if (auto end = path.End()) {
        benchmark::DoNotOptimize(ClosestCell(field.grid, *end, false));
        benchmark::DoNotOptimize(ClosestCell(field.grid, *end, true));
      }
      benchmark::DoNotOptimize(path.waypoints.data());
    }
  }
}
BENCHMARK(AimPrediction)->Unit(benchmark::kMicrosecond);

// Bank shots bounce before they land: the longest previews.
void GhostPreview(benchmark::State& state) {
  Field field;
  const float speed = shooter_layout::SpeedLevelProgression(shooter_layout::DEFAULT_SPEED_STAT);
  size_t pull = 0;
  for (auto _ : state) {
    const Vec2 p = PULLS[pull++ % std::size(PULLS)];
    const Vec2 d = aim::ShotDirection(p, shooter_layout::LAUNCHER_POS.y, shooter_layout::LAUNCHER_POS, 0);
    benchmark::DoNotOptimize(PreviewLanding(field.grid, shooter_layout::LAUNCHER_POS, d, speed, 0.02f));
  }
}
BENCHMARK(GhostPreview)->Unit(benchmark::kMicrosecond);

}  // namespace
