// The bubble grid manager: registered grid bubbles, the start countdown and challenge mode.
#pragma once

#include <vector>

#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "game/core/ball_types.h"

namespace engine {
class GameObject;
}

namespace popfall {

class Ball;

// Not built yet: the lattice of cells and its geometry, map loading, kit
// stacking, the slide, the drop timer, the kill line, special-bubble timers and
// the pop and fall queues. What is here is what the round lifecycle needs.
class MeshManager : public engine::Component {
 public:
  using States = MeshManagerStates;

  float startTime = 3;  // start delay before aiming and the drop timer begin
  float startTimer = 0;
  engine::Vec2 targetPos{};
  bool isChallengeMode = false;
  float meshMoveScale = 0.6f;
  float updatedMeshSize = 0;
  int challengeModeBallCount = 0;
  // The mesh anchor (GameController's meshsParent); set when the scene is built.
  engine::GameObject* meshParent = nullptr;

  void Update() override;

  // The start countdown has run out.
  bool CanPlay() const { return startTimer >= startTime; }
  // One more second of start delay after a pause or a purchase.
  void ResetTimer() { startTimer = startTime - 1; }

  // Round start: the state becomes Playing, the character says its equip line
  // and the countdown restarts.
  void OnPlayGame();

  void EnableChallengeMode() { isChallengeMode = true; }
  void DisableChallengeMode() { isChallengeMode = false; }

  const std::vector<Ball*>& ActiveBalls() const { return activeBalls_; }
  bool IsSubscribed(const Ball* ball) const;
  void SubscribeBall(Ball* ball);
  void UnsubscribeBall(Ball* ball);
  // No registered bubble is Idle.
  bool HasClearedLevel() const;

  // Mesh anchor y minus its target y: positive while the grid still slides down.
  float TargetDifference() const;
  bool IsAtTarget() const;

  // Not built yet: measuring the grid's height (it needs the lattice).
  void UpdateMapData() {}

 private:
  std::vector<Ball*> activeBalls_;
};

}  // namespace popfall
