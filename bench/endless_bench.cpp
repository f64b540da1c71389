// Endless-round benchmark: one logic frame late in a round, with the grid near the kill line, viruses spreading, glitch bubbles cycling and a shot in flight.
#include <benchmark/benchmark.h>

#include <memory>

#include "bench/shot_in_flight.h"
#include "engine/core/log.h"
#include "engine/engine.h"
#include "engine/scene/game_object.h"
#include "game/core/master_manager.h"
#include "game/playfield/kit_manager.h"
#include "game/playfield/level_data.h"
#include "game/playfield/mesh_manager.h"
#include "game/playfield/object_pool_manager.h"
#include "game/playfield/square.h"
#include "game/playfield/ball.h"

namespace {

using namespace popfall;

// The registry, the grid, the pool, the kit manager and a launcher box. The
// grid holds 34 rows, 14 of them on screen so the lowest hangs just above the
// kill line; every seventh bubble is a virus and every ninth a glitch bubble.
struct LateRound {
  std::unique_ptr<engine::Engine> engine = std::make_unique<engine::Engine>(engine::EngineConfig{5});
  MeshManager* mesh = nullptr;
  Square* catapult = nullptr;

  LateRound() {
    engine::Log::SetLevel(engine::LogLevel::Off);
    MasterManager::ResetForTests();
    engine::World& world = engine->world();
    engine::GameObject* registryObject = world.CreateObject("MasterManager");
    registryObject->SetActive(false);
    auto* registry = registryObject->AddComponent<MasterManager>();
    mesh = world.CreateObject("MeshManager")->AddComponent<MeshManager>();
    auto* kits = world.CreateObject("KitManager")->AddComponent<KitManager>();
    registry->meshManager.Set(mesh);
    registry->kitManager.Set(kits);
    registry->objectPoolManager.Set(world.CreateObject("ObjectPoolManager")->AddComponent<ObjectPoolManager>());
    registryObject->SetActive(true);
    // Drops far apart (the grid stays near the line); the special timers fire every few frames.
    kits->difficultySets = {{0, 1000, 0.1f, 0.05f}};
    mesh->Init();
    constexpr int ROWS = 34, SHOWN = 14;
    for (int i = 0; i < ROWS * grid::MAX_COLS; ++i) {
      const int row = grid::RowOf(i), col = grid::ColOf(i);
      if (grid::IsOutsideWall(row, col)) continue;
      LevelData::Of(*engine).map[i] = i % 7 == 3 ? 9 : i % 9 == 4 ? 11 : 1 + (col / 2 + row / 2) % 5;
    }
    mesh->targetPos = {0, grid::ON_SCREEN_Y};
    mesh->meshParent->transform().SetPosition(mesh->targetPos);
    mesh->LoadMap(99999);
    mesh->InitMapHeight();
    engine::Vec2 at = mesh->targetPos;
    at.y -= 0.6f * (SHOWN - 5);
    mesh->targetPos = at;
    mesh->meshParent->transform().SetPosition(at);
    for (Ball* ball : mesh->ActiveBalls()) ball->UpdateArtAndCollider();
    mesh->startTimer = mesh->startTime;
    catapult = world.CreateObject("BoxCatapult")->AddComponent<Square>();
    catapult->squareType = SquareType::Catapult;
    catapult->transform().SetPosition({0, -4.6f});
    mesh->catapultBox = catapult;
    Ball* waiting = mesh->CreateBall({0, -4.6f}, BallColors::Red, true, 0);
    catapult->SetCurrentBall(waiting);
  }
  ~LateRound() {
    engine.reset();
    MasterManager::ResetForTests();
  }
};

void BM_LogicFrameLateEndlessRound(benchmark::State& state) {
  LateRound scene;
  scene.engine->SetDrawThisFrame(false);
  // Steep and slow, so it climbs for many frames before it meets the grid's lowest row.
  bench::TickWithShotInFlight(state, *scene.engine, *scene.mesh, {0.1f, 1}, 6);
  int viruses = 0;
  for (Ball* ball : scene.mesh->ActiveBalls()) viruses += ball->IsVirus();
  state.counters["bubbles"] = static_cast<double>(scene.mesh->ActiveBalls().size());
  state.counters["viruses"] = viruses;
  state.counters["shown"] = scene.mesh->GetBubbleDisplayingCount();
}
BENCHMARK(BM_LogicFrameLateEndlessRound)->Unit(benchmark::kMicrosecond);

}  // namespace
