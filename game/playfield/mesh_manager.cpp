// Grid manager: registered bubbles, start countdown and round start.
#include "game/playfield/mesh_manager.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/game_object.h"
#include "engine/time/time.h"
#include "game/core/game_controller.h"
#include "game/core/game_event.h"
#include "game/core/master_manager.h"
#include "game/playfield/ball.h"
#include "game/progression/character_manager.h"

namespace popfall {

void MeshManager::Update() {
  if (GameController::IsPaused()) return;
  // Not built yet: the slide towards targetPos and the drop timer after the countdown.
  if (startTimer < startTime) startTimer += time().deltaTime;
}

void MeshManager::OnPlayGame() {
  if (GameEvent* hub = GameEvent::Instance()) hub->SetGameStatus(GameState::Playing);
  if (CharacterManager* characters = MasterManager::CharacterManager()) characters->PlayVO(CharacterVO::Equip);
  startTimer = 0;
  targetPos = {0, 5.65f};
  if (meshParent) meshParent->transform().SetPosition(targetPos);
  // Not built yet: building the lattice, filling it from the kits and placing the grid.
}

bool MeshManager::IsSubscribed(const Ball* ball) const {
  return std::find(activeBalls_.begin(), activeBalls_.end(), ball) != activeBalls_.end();
}

void MeshManager::SubscribeBall(Ball* ball) {
  if (ball && !IsSubscribed(ball)) activeBalls_.push_back(ball);
}

void MeshManager::UnsubscribeBall(Ball* ball) { std::erase(activeBalls_, ball); }

bool MeshManager::HasClearedLevel() const {
  return std::none_of(activeBalls_.begin(), activeBalls_.end(),
                      [](const Ball* b) { return b->state == BallStates::Idle; });
}

float MeshManager::TargetDifference() const {
  return meshParent ? meshParent->transform().Position().y - targetPos.y : 0.0f;
}

bool MeshManager::IsAtTarget() const { return std::fabs(TargetDifference()) < 0.01f; }

}  // namespace popfall
