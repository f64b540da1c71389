// The whole game scene on the null backend, with helpers to load a grid, aim like a finger and watch a shot land.
#pragma once

#include <functional>
#include <string>

#include "engine/gfx/graphics.h"
#include "engine/input/input.h"
#include "game/playfield/level_data.h"
#include "game/playfield/square.h"
#include "game/shooting/aim_manager.h"
#include "game/playfield/ball.h"
#include "game/shooting/mainscript.h"
#include "game/shooting/target_highlights.h"
#include "tests/game/core/game_scene_fixture.h"

namespace popfall::testing {

class ShootingSceneTest : public GameSceneTest {
 protected:
  Mainscript& shooter() { return *MasterManager::MainScript(); }
  MeshManager& mesh() { return *MasterManager::MeshManager(); }
  AimManager& aim() { return *MasterManager::AimManager(); }

  // A round is on and the launcher holds a bubble that may be fired now.
  bool ReadyToShoot() {
    if (!Playing() || !mesh().CanShoot() || shooter().waitForAnim || !mesh().IsAtTarget()) return false;
    if (Ball::PlayingBubblePFX(*engine_, static_cast<float>(engine_->time().time))) return false;
    Ball* ball = shooter().boxCatapult ? shooter().boxCatapult->CurrentBall() : nullptr;
    return ball && ball->newBall && !ball->launched;
  }

  void StartRound() {
    Build();
    ASSERT_TRUE(RunUntil([&] { return ReadyToShoot(); }, 4000));
  }

  // The map becomes the grid, placed as a round places it.
  void LoadGrid(const LevelMap& map) {
    LevelData::Of(*engine_).map = map;
    mesh().targetPos = {0, grid::ON_SCREEN_Y};
    mesh().meshParent->transform().SetPosition(mesh().targetPos);
    mesh().LoadMap(99999);
    mesh().InitMapHeight();
  }

  // Where a finger above the launcher makes the game aim along `direction`, in canvas pixels.
  engine::Vec2 TouchFor(engine::Vec2 direction) {
    const engine::Vec2 launcher = aim().LauncherPos();
    const float length = std::max(3.0f, 1.75f / std::max(direction.y, 0.05f));
    return engine::Graphics::Of(*engine_).WorldToCanvas(launcher + direction * length);
  }

  // Touch towards `direction` and keep the finger there for `frames` frames
  // (a finger already down moves there instead).
  void Hold(engine::Vec2 direction, int frames) {
    engine::Input& input = engine::Input::Of(*engine_);
    const engine::Vec2 at = TouchFor(direction);
    if (!fingerDown_) {
      input.Feed(engine::InputEvent::Down(at));
      Frames(1);
      fingerDown_ = true;
    }
    for (int i = 0; i < frames; ++i) {
      input.Feed(engine::InputEvent::Move(at));
      Frames(1);
    }
    fingerAt_ = at;
  }
  // Lifts the finger; the release happens at the start of the next frame.
  void Release() {
    engine::Input::Of(*engine_).Feed(engine::InputEvent::Up(fingerAt_));
    fingerDown_ = false;
  }

  // Touch, hold until the bubble has leaned, release: the same input a player gives.
  void Fire(engine::Vec2 direction, int holdFrames = 12) {
    Hold(direction, holdFrames);
    Release();
    Frames(2);
  }

  // Waits for the last shot's landing; false if none was fired or it never landed.
  bool WaitForLanding(size_t shotsBefore) {
    return RunUntil(
        [&] { return shooter().Shots().size() > shotsBefore && !shooter().Shots().back().Flying(); }, 1500);
  }

  // Aims along `direction`, notes the target rings the aim shows, fires and
  // waits for the landing (a failure when it never lands).
  std::vector<int> FireNotingHighlights(engine::Vec2 direction) {
    const size_t before = shooter().Shots().size();
    Hold(direction, 12);
    std::vector<int> lit = aim().Highlights()->Cells();
    Release();
    Frames(2);
    EXPECT_TRUE(WaitForLanding(before));
    Frames(3);
    return lit;
  }

  bool fingerDown_ = false;
  engine::Vec2 fingerAt_;
};

}  // namespace popfall::testing
