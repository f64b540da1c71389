// The kill line at the bottom of the play area: a resting bubble reaching it ends the round; falling bubbles crossing it score.
#pragma once

#include <vector>

#include "engine/physics/physics_listener.h"
#include "engine/scene/component.h"
#include "engine/scene/handle.h"
#include "game/playfield/grid_geometry.h"

namespace popfall {

class Ball;

class KillLine : public engine::Component, public engine::PhysicsListener {
 public:
  // Just above the launcher: a row resting here leaves no room to aim under it.
  static constexpr float LINE_Y = -3.3f;
  static constexpr float HALF_WIDTH = grid::WALL_FACE_X;  // wall face to wall face
  static constexpr float THICKNESS = 0.1f;

  std::vector<engine::ObjectHandle> inContactBalls;  // grid bubbles inside the trigger
  double sparkTimer = 0;
  float sparkTimePerBubble = 0.75f;
  int lossesReported = 0;  // this scene's kill-line losses, for the trace and tests

  void Awake() override;
  void Update() override;
  void OnTriggerEnter2D(const engine::TriggerInfo2D& info) override;
  void OnTriggerExit2D(const engine::TriggerInfo2D& info) override;

 private:
  Ball* BallOf(const engine::TriggerInfo2D& info) const;
  void ScoreFallingBall(Ball& ball);
  void TouchedByGridBall(Ball& ball);
};

}  // namespace popfall
