// The grid scene of PlayfieldTest plus a kit manager over kits written to a temporary resources folder, and a launcher box.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/res/resources.h"
#include "game/playfield/kit_manager.h"
#include "tests/game/playfield/playfield_fixture.h"

namespace popfall {

class EndlessTest : public PlayfieldTest {
 protected:
  void SetUp() override {
    PlayfieldTest::SetUp();
    root_ = std::filesystem::temp_directory_path() / ("popfall_endless_" + std::to_string(::getpid()));
    std::filesystem::remove_all(root_);
    std::filesystem::create_directories(root_ / "Kits");
    engine::Resources::Of(*engine_).SetRoot(root_);
    kits_ = engine_->world().CreateObject("KitManager")->AddComponent<KitManager>();
    MasterManager::Instance()->kitManager.Set(kits_);
    engine::GameObject* box = engine_->world().CreateObject("BoxCatapult");
    catapult_ = box->AddComponent<Square>();
    catapult_->squareType = SquareType::Catapult;
    mesh_->catapultBox = catapult_;
  }
  void TearDown() override {
    std::filesystem::remove_all(root_);
    PlayfieldTest::TearDown();
  }

  void Write(const std::string& name, const std::string& text) { std::ofstream(root_ / (name + ".txt")) << text; }
  // A kit of `rows` full rows of one colour (odd rows leave their last cell empty).
  static std::string Rows(int rows, int color) {
    std::string text;
    for (int r = 0; r < rows; ++r) {
      for (int c = 0; c < 11; ++c) text += (c ? " " : "") + std::to_string(r % 2 == 1 && c == 10 ? 0 : color);
      text += "\n";
    }
    return text;
  }
  // The map becomes the grid, placed as a round places it (no slide-in).
  void LoadGrid() {
    mesh_->targetPos = {0, grid::ON_SCREEN_Y};
    mesh_->meshParent->transform().SetPosition(mesh_->targetPos);
    mesh_->LoadMap(99999);
    mesh_->InitMapHeight();
  }
  Ball* Load(BallColors color, PowerUpTypes power = PowerUpTypes::NONE) {
    Ball* ball = mesh_->CreateBall(catapult_->transform().Position(), color, true, 0);
    ball->AttachPower(power);
    catapult_->SetCurrentBall(ball);
    return ball;
  }
  float AnchorY() const { return mesh_->meshParent->transform().Position().y; }

  std::filesystem::path root_;
  KitManager* kits_ = nullptr;
  Square* catapult_ = nullptr;
};

}  // namespace popfall
