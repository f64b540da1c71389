// A small scene with the registry, the grid manager and the object pool, for grid and matching tests.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/engine.h"
#include "engine/scene/game_object.h"
#include "game/core/game_event.h"
#include "game/core/master_manager.h"
#include "game/playfield/level_data.h"
#include "game/playfield/mesh_manager.h"
#include "game/playfield/object_pool_manager.h"
#include "game/playfield/square.h"
#include "game/playfield/ball.h"

namespace popfall {

class PlayfieldTest : public ::testing::Test {
 protected:
  // Also called again inside a table loop, for a fresh scene per case.
  void SetUp() override {
    engine_.reset();
    events_.clear();
    MasterManager::ResetForTests();
    engine_ = std::make_unique<engine::Engine>(engine::EngineConfig{7});
    engine::World& world = engine_->world();
    engine::GameObject* registryObject = world.CreateObject("MasterManager");
    registryObject->SetActive(false);
    auto* registry = registryObject->AddComponent<MasterManager>();
    mesh_ = world.CreateObject("MeshManager")->AddComponent<MeshManager>();
    pool_ = world.CreateObject("ObjectPoolManager")->AddComponent<ObjectPoolManager>();
    registry->meshManager.Set(mesh_);
    registry->objectPoolManager.Set(pool_);
    registryObject->SetActive(true);
    mesh_->Init();
    // Row 0 in the top visible band, as a round places it.
    mesh_->targetPos = {0, grid::ON_SCREEN_Y};
    mesh_->meshParent->transform().SetPosition(mesh_->targetPos);
    engine_->trace().SetListener([this](const nlohmann::json& line) { events_.push_back(line); });
  }
  void TearDown() override {
    engine_.reset();
    MasterManager::ResetForTests();
  }

  // A grid bubble put into cell (row, col), as a map load does.
  Ball* Place(int row, int col, BallColors color) {
    Square* square = mesh_->GetSquare(row, col);
    Ball* ball = mesh_->CreateBall(square->transform().Position(), color, false, 0);
    square->SetCurrentBall(ball);
    LevelData::Of(*engine_).SetBall(square->Index(), static_cast<int>(color));
    return ball;
  }
  // A shot that snaps into (row, col) and is handed to matching, as a stopped flight does.
  Ball* Land(int row, int col, BallColors color) {
    mesh_->ConnectNearBallsGlobal(false);
    Square* square = mesh_->GetSquare(row, col);
    Ball* ball = mesh_->CreateBall(square->transform().Position(), color, true, 0);
    ball->PullToMesh(square->Index());
    return ball;
  }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) engine_->Tick(1.0f / 60);
  }
  int EventCount(const std::string& name, const char* field) const {
    int total = 0;
    for (const auto& e : events_)
      if (e["ev"] == name) total += e[field].get<int>();
    return total;
  }
  Ball* At(int row, int col) const { return mesh_->GetSquare(row, col)->CurrentBall(); }

  std::unique_ptr<engine::Engine> engine_;
  MeshManager* mesh_ = nullptr;
  ObjectPoolManager* pool_ = nullptr;
  std::vector<nlohmann::json> events_;
};

}  // namespace popfall
