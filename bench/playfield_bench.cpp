// Grid benchmarks on a full 70-row grid: the match and connectivity pass after a large pop, parsing every kit, and one logic frame with a shot in flight.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "bench/shot_in_flight.h"
#include "engine/core/log.h"
#include "engine/core/read_file.h"
#include "engine/engine.h"
#include "engine/scene/game_object.h"
#include "game/core/master_manager.h"
#include "game/playfield/kit_parser.h"
#include "game/playfield/level_data.h"
#include "game/playfield/mesh_manager.h"
#include "game/playfield/object_pool_manager.h"
#include "game/playfield/square.h"
#include "game/playfield/ball.h"

namespace {

using namespace popfall;

// A scene with the registry, the grid and the pool, every one of the 770 cells
// filled: a red band across rows 10-39 and, below it, bubbles that hang from it only.
struct FullGrid {
  std::unique_ptr<engine::Engine> engine = std::make_unique<engine::Engine>(engine::EngineConfig{3});
  MeshManager* mesh = nullptr;

  FullGrid() {
    engine::Log::SetLevel(engine::LogLevel::Off);
    MasterManager::ResetForTests();
    engine::World& world = engine->world();
    engine::GameObject* registryObject = world.CreateObject("MasterManager");
    registryObject->SetActive(false);
    auto* registry = registryObject->AddComponent<MasterManager>();
    mesh = world.CreateObject("MeshManager")->AddComponent<MeshManager>();
    registry->meshManager.Set(mesh);
    registry->objectPoolManager.Set(world.CreateObject("ObjectPoolManager")->AddComponent<ObjectPoolManager>());
    registryObject->SetActive(true);
    mesh->Init();
    mesh->targetPos = {0, grid::ON_SCREEN_Y};
    mesh->meshParent->transform().SetPosition(mesh->targetPos);
    for (int i = 0; i < grid::MAP_SIZE; ++i) {
      const int row = grid::RowOf(i), col = grid::ColOf(i);
      if (grid::IsOutsideWall(row, col)) continue;
      LevelData::Of(*engine).map[i] = row >= 10 && row < 40 ? 1 : 2 + (col / 2 + row / 3) % 4;
    }
    mesh->LoadMap(99999);
  }
  ~FullGrid() {
    engine.reset();
    MasterManager::ResetForTests();
  }
  void ResetStates() {
    for (Ball* ball : mesh->ActiveBalls()) ball->state = BallStates::Idle;
  }
};

// The landing's match test finds the 300-bubble band; with the band popping, the
// connectivity pass drops the 330 bubbles below it.
void BM_MatchAndDropAfterLargePop(benchmark::State& state) {
  FullGrid scene;
  Ball* shot = scene.mesh->GetSquare(20, 5)->CurrentBall();
  size_t dropped = 0;
  for (auto _ : state) {
    shot->DestroyMatchColors();
    for (Ball* ball : scene.mesh->ActiveBalls())
      if (ball->IsQueDestroyed()) ball->state = BallStates::Destroying;
    scene.mesh->SeekAndDestroyAloneBall();
    state.PauseTiming();
    dropped = 0;
    for (Ball* ball : scene.mesh->ActiveBalls()) dropped += ball->IsQueFalling();
    scene.ResetStates();
    state.ResumeTiming();
  }
  state.counters["dropped"] = static_cast<double>(dropped);
}
BENCHMARK(BM_MatchAndDropAfterLargePop)->Unit(benchmark::kMicrosecond);

void BM_ParseEveryKit(benchmark::State& state) {
  std::vector<std::pair<std::string, std::string>> kits;
  for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(POPFALL_SOURCE_RESOURCES) / "Kits")) {
    kits.emplace_back(entry.path().stem().string(), engine::ReadWholeFile(entry.path()).value_or(""));
  }
  size_t faults = 0;
  for (auto _ : state) {
    for (const auto& [name, text] : kits) {
      KitParse parse = ParseKit(text, name);
      faults += parse.faults.size();
      benchmark::DoNotOptimize(parse.map.data());
    }
  }
  state.counters["kits"] = static_cast<double>(kits.size());
  if (faults) state.SkipWithError("a kit does not parse");
}
BENCHMARK(BM_ParseEveryKit)->Unit(benchmark::kMicrosecond);

// One whole logic frame (fixed step with the flight, updates, the grid's queues)
// while a shot climbs towards the full grid; it is relaunched whenever it lands.
void BM_LogicFrameFullGridShotInFlight(benchmark::State& state) {
  FullGrid scene;
  scene.engine->SetDrawThisFrame(false);
  // Raise the grid so that its bottom row hangs at y 1, eight rows on screen, with room to fly below.
  scene.mesh->meshParent->transform().SetPosition({0, grid::ON_SCREEN_Y + 37});
  scene.mesh->targetPos = scene.mesh->meshParent->transform().Position();
  bench::TickWithShotInFlight(state, *scene.engine, *scene.mesh, {0.25f, 1}, 12);
}
BENCHMARK(BM_LogicFrameFullGridShotInFlight)->Unit(benchmark::kMicrosecond);

}  // namespace
