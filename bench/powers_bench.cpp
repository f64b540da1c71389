// Power benchmarks on a full grid: a power's preview while aiming (the target
// rings, a cut-through fan's flight, the gatling gun's next hit with a burst
// in the air), the largest landing (black hole with its trait: pop and drop)
// and one frame of a gatling burst's logic.
#include <benchmark/benchmark.h>

#include <vector>

#include "game/playfield/grid_snapshot.h"
#include "game/powers/ability_targets.h"
#include "game/powers/gatling_burst.h"
#include "game/powers/power_classes.h"
#include "game/powers/power_targets.h"
#include "game/playfield/ball_flight.h"
#include "game/shooting/flight_rules.h"
#include "game/shooting/shooter_layout.h"

namespace {

using engine::Vec2;
using namespace popfall;

constexpr float DT = 0.02f;

// The bottom eight of 70 full rows show, as in a long endless round; colours in stripes.
struct Field {
  FlightGrid flight;
  PowerGrid colours;
  AbilityGridView ability;
  int landing = -1;
  Field() {
    flight.cell0 = {-3.25f, 5.325f + 62 * grid::ROW_PITCH};
    flight.catapultY = shooter_layout::LAUNCHER_POS.y;
    ability.topVisibleRow = 62;
    for (int i = 0; i < grid::MAP_SIZE; ++i) {
      if (grid::IsOutsideWall(grid::RowOf(i), grid::ColOf(i))) continue;
      flight.occupied[i] = 1;
      if (!flight.IsOnScreen(flight.CellPosition(i).y)) continue;
      colours.shown[i] = static_cast<BallColors>(1 + (grid::ColOf(i) / 2 + grid::RowOf(i)) % 6);
      ability.holds[i] = true;
    }
    landing = grid::Index(69, 5);
  }
};

// Every landing power's rings, as the aim shows them each frame.
void BM_PowerTargetsPreview(benchmark::State& state) {
  const Field field;
  const PowerUpTypes abilities[] = {PowerUpTypes::Nyxa, PowerUpTypes::Shardcrown, PowerUpTypes::Brakk,
                                    PowerUpTypes::Wildkin};
  const PowerAim blackHole{.landingCell = field.landing, .aimedColor = BallColors::NONE, .blackHoleRings = 4};
  const PowerAim rainbow{.landingCell = field.landing, .aimedColor = BallColors::Red, .blackHoleRings = 2};
  size_t next = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(PowerTargetCells(field.colours, PowerUpTypes::BlackHole, blackHole));
    benchmark::DoNotOptimize(PowerTargetCells(field.colours, PowerUpTypes::Rainbow, rainbow));
    benchmark::DoNotOptimize(AbilityTargetCells(field.ability, abilities[next++ % 4], field.landing));
  }
}
BENCHMARK(BM_PowerTargetsPreview)->Unit(benchmark::kMicrosecond);

// The costliest flight preview: three cut-through bubbles with nine ricochets
// each, every cut followed by a connectivity pass, run ahead together.
void BM_CutThroughFanPreview(benchmark::State& state) {
  const Field field;
  const FlightRules rules = FlightRulesFor(PowerUpTypes::Grumbletrio);
  std::vector<FlightState> fan;
  for (Vec2 d : {Vec2{-0.57f, 0.82f}, Vec2{0, 1}, Vec2{0.57f, 0.82f}}) {
    FlightState s;
    s.position = shooter_layout::LAUNCHER_POS;
    s.velocity = LaunchVelocity(d, 12.6f);
    fan.push_back(s);
  }
  int cut = 0;
  for (auto _ : state) {
    const std::vector<FlightOutcome> out = SimulateFlights(fan, field.flight, FlightBounds{}, rules, DT);
    cut = out[0].steps;
    benchmark::DoNotOptimize(out.data());
  }
  state.counters["steps"] = cut;
}
BENCHMARK(BM_CutThroughFanPreview)->Unit(benchmark::kMicrosecond);

// The gatling gun's ring: its next bullet run ahead with six bullets in the air.
void BM_GatlingNextHitPreview(benchmark::State& state) {
  const Field field;
  const FlightRules rules = FlightRulesFor(PowerUpTypes::GatlingGun);
  std::vector<FlightState> bullets;
  for (int i = 0; i <= 6; ++i) {
    FlightState s;
    s.velocity = LaunchVelocity({0.2f, 1}, 12.6f);
    s.position = shooter_layout::LAUNCHER_POS + s.velocity * (0.1f * static_cast<float>(6 - i));
    bullets.push_back(s);
  }
  for (auto _ : state) benchmark::DoNotOptimize(SimulateFlights(bullets, field.flight, FlightBounds{}, rules, DT).back().hitCell);
}
BENCHMARK(BM_GatlingNextHitPreview)->Unit(benchmark::kMicrosecond);

// The largest landing's own work over the grid: the black hole with its trait
// takes its four rings, and the connectivity pass finds what falls.
void BM_BlackHoleLandingTargetsAndDrop(benchmark::State& state) {
  const Field field;
  const PowerAim aim{.landingCell = grid::Index(65, 5), .aimedColor = BallColors::NONE, .blackHoleRings = 4};
  size_t dropped = 0;
  for (auto _ : state) {
    const std::vector<int> cells = PowerTargetCells(field.colours, PowerUpTypes::BlackHole, aim);
    FlightGrid after = field.flight;
    for (int cell : cells) after.occupied[cell] = 0;
    dropped = LooseCells(after).size();
    benchmark::DoNotOptimize(dropped);
  }
  state.counters["dropped"] = static_cast<double>(dropped);
}
BENCHMARK(BM_BlackHoleLandingTargetsAndDrop)->Unit(benchmark::kMicrosecond);

// One frame of a burst's clock plus the bullet's preview at the shot.
void BM_GatlingBurstFrame(benchmark::State& state) {
  const Field field;
  const FlightRules rules = FlightRulesFor(PowerUpTypes::GatlingGun);
  GatlingBurst burst;
  FlightState next;
  next.position = shooter_layout::LAUNCHER_POS;
  next.velocity = LaunchVelocity({0.1f, 1}, 12.6f);
  for (auto _ : state) {
    if (burst.Advance(1 / 60.0f, 15) == GatlingBurst::Step::Fire)
      benchmark::DoNotOptimize(SimulateFlights({next}, field.flight, FlightBounds{}, rules, DT).back().hitCell);
  }
}
BENCHMARK(BM_GatlingBurstFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
