// Bubble state and the pop request.
#include "game/playfield/ball.h"

#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "game/core/master_manager.h"
#include "game/playfield/mesh_manager.h"

namespace popfall {

// Answers whether a bubble is below the top screen line, takes it off the grid's books when
// destroyed, and turns a pop request into a queued state that the grid carries out later.
bool Ball::IsOnScreen() const {
  MeshManager* mesh = MasterManager::MeshManager();
  float difference = mesh ? mesh->TargetDifference() : 0.0f;
  return transform().Position().y <= ON_SCREEN_Y + difference;
}

void Ball::OnDestroy() {
  if (MeshManager* mesh = MasterManager::MeshManager()) mesh->UnsubscribeBall(this);
}

void Ball::DestroyBall(bool _destroyAnyway, bool instant, bool isKillLine) {
  if (state == BallStates::Falling && IsOnScreen()) poppedFromKillLine = true;
  // Refuses a resting or falling bubble above the screen line, but not a launched one; a bubble
  // already in Destroying is not queued again.
  if ((!IsOnScreen() && !launched) || state == BallStates::Destroying) return;
  state = BallStates::DestroyAtEndOfFrame;
  destroyAnyway = _destroyAnyway;
  destroyInstant = instant;
  destroyIsKillLine = isKillLine;
}

}  // namespace popfall
