// The state machine, the end-of-round sequence and the second chance.
#include "game/core/game_event.h"

#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/scene/world.h"
#include "game/core/game_controller.h"
#include "game/core/master_manager.h"
#include "game/playfield/ball.h"
#include "game/playfield/grid_geometry.h"
#include "game/playfield/kit_manager.h"
#include "game/playfield/mesh_manager.h"
#include "game/playfield/square.h"
#include "game/progression/character_manager.h"
#include "game/progression/game_center_manager.h"

namespace popfall {

void GameEvent::AddStatusObserver(StatusObserver observer) {
  auto next = onStatus_;
  next.push_back(std::move(observer));
  onStatus_ = std::move(next);
}

void GameEvent::ResetForTests() {
  instance_ = nullptr;
  onStatus_.clear();
}

bool GameEvent::IsEOR() {
  return instance_ && (instance_->gameStatus_ == GameState::GameOver || instance_->gameStatus_ == GameState::ChallengeEOR);
}

void GameEvent::Awake() {
  if (instance_ && instance_ != this) {
    world().Destroy(&gameObject());
    return;
  }
  instance_ = this;
  engine().stateDump().Set("state", [] { return instance_ ? ToString(instance_->gameStatus_) : std::string(); });
}

void GameEvent::OnEnable() { hasDiedOnce = false; }

void GameEvent::OnDestroy() {
  if (instance_ != this) return;
  instance_ = nullptr;
  engine().stateDump().Remove("state");
}

void GameEvent::SetGameStatus(GameState value) {
  if (value == gameStatus_) return;
  GameState from = gameStatus_;
  gameStatus_ = value;
  engine().trace().Emit("state", {{"from", ToString(from)}, {"to", ToString(value)}});
  if (value == GameState::GameOver) InitEOR(false);
  if (value == GameState::ChallengeEOR) InitEOR(true);
  auto observers = onStatus_;
  for (auto& observer : observers) observer(value);
}

void GameEvent::KillLineLoss() {
  MeshManager* mesh = MasterManager::MeshManager();
  if (mesh) mesh->UpdateMapData();
  SetGameStatus(mesh && mesh->isChallengeMode ? GameState::ChallengeEOR : GameState::GameOver);
}

void GameEvent::ForceQuit() {
  hasDiedOnce = true;
  MeshManager* mesh = MasterManager::MeshManager();
  SetGameStatus(mesh && mesh->isChallengeMode ? GameState::ChallengeEOR : GameState::GameOver);
}

void GameEvent::InitEOR(bool isChallengeMode) {
  KitManager* kits = MasterManager::KitManager();
  if (isChallengeMode && kits && kits->GetCurrentChallengeID() == KitManager::GetChallengeID(0, 4))
    if (GameCenterManager* gameCenter = MasterManager::GameCenterManager())
      gameCenter->UnlockAchievement(Achievements::ChallengeCompleteC01L05);
  bool hasLost = true;
  CharacterManager* characters = MasterManager::CharacterManager();
  if (characters && characters->GetCurrentCharactersOwnedTrait(CharacterTraits::SecondChance)) {
    hasLost = hasDiedOnce;
    if (!hasDiedOnce && !isChallengeMode) {
      // Granted now, not when the clear-out ends: play resumes before that, and
      // a second loss meanwhile must end the round.
      hasDiedOnce = true;
      SetGameStatus(GameState::BlockedGame);
    }
  }
  // A loss during a continue's clear-out replaces that clear-out.
  if (!endSequence_.IsNull()) StopSequence(endSequence_);
  endSequence_ = StartSequence(EndSequence(isChallengeMode, hasLost), "EndSequence");
}

bool GameEvent::EndSequenceRunning() const {
  return !endSequence_.IsNull() && world().sequences().IsRunning(endSequence_);
}

void GameEvent::Step(const char* name) { engine().trace().Emit("eor_step", {{"step", name}}); }

engine::Sequence GameEvent::EndSequence(bool isChallengeMode, bool hasLost) {
  const bool isFinal = hasLost || isChallengeMode;
  GameController* controller = MasterManager::GameController();
  if (isFinal) {
    Step("StartEOR");
    if (controller) controller->StartEOR();
    co_await engine::WaitSeconds(gameoverPreWait);
  }
  if (isFinal) {
    if (CharacterManager* characters = MasterManager::CharacterManager()) characters->PlayVO(CharacterVO::GameOver);
  } else {
    // Not built yet: the HUD's SecondChance trait popup (UIHUD).
    Step("SecondChancePopup");
  }
  co_await ClearScreen();
  co_await engine::WaitSeconds(gameoverPostWait);
  if (isFinal) {
    // Not built yet: the full-screen cover's fade to black over eorBlackFadeDuration.
    Step("FadeToBlack");
    co_await engine::WaitSeconds(eorBlackFadeDuration);
    Step("EndEOR");
    if (controller) controller->EndEOR();
  }
  hasDiedOnce = true;
  Step("EndSequenceDone");
}

// Clears the screen row by row, from the bottom of the grid list upwards.
engine::Sequence GameEvent::ClearScreen() {
  MeshManager* mesh = MasterManager::MeshManager();
  if (!mesh) co_return;
  // Below every row of the lattice, so the first bubble walked waits its interval.
  int lastRow = grid::LATTICE_ROWS;
  // Handles, so a bubble popped and recycled while the walk waits is recognised.
  std::vector<engine::ObjectHandle> snapshot;
  for (Ball* ball : mesh->ActiveBalls()) snapshot.push_back(ball->gameObject().handle());
  for (auto it = snapshot.rbegin(); it != snapshot.rend(); ++it) {
    engine::GameObject* object = world().Get(*it);
    Ball* ball = object ? object->GetComponent<Ball>() : nullptr;
    if (!ball || !mesh->IsSubscribed(ball) || !ball->IsOnScreen()) continue;
    ball->DestroyBall(true, false, false);
    if (ball->square && ball->square->row < lastRow) {
      lastRow = ball->square->row;
      co_await engine::WaitSeconds(gameoverBubbleInterval);
    }
  }
}

}  // namespace popfall
