// Grid manager: the slide towards the target, the drop timer, the height check and stacking kits during the round.
#include <algorithm>
#include <cmath>

#include "engine/engine.h"
#include "engine/scene/game_object.h"
#include "engine/time/time.h"
#include "game/core/game_controller.h"
#include "game/core/game_event.h"
#include "game/core/master_manager.h"
#include "game/core/shooter.h"
#include "game/playfield/kit_manager.h"
#include "game/playfield/level_data.h"
#include "game/playfield/mesh_manager.h"
#include "game/presentation/camera_shake.h"
#include "game/playfield/square.h"
#include "game/presentation/playfield_sounds.h"
#include "game/playfield/ball.h"

namespace popfall {
namespace {

// A grid without a round hub (the grid alone, in tools and tests) plays.
GameState CurrentState() { return GameEvent::CurrentState(GameState::Playing); }

// The tutorial and pause panels hold the round's timers.
bool PanelHoldsTimers() {
  return GameController::IsPaused() || MasterManager::IsScreenShown(PanelID::FTUE).value_or(false) ||
         MasterManager::IsScreenShown(PanelID::Pause).value_or(false);
}

}  // namespace

Ball* MeshManager::CatapultBall() const { return catapultBox ? catapultBox->CurrentBall() : nullptr; }

void MeshManager::Update() {
  if (!initialized || GameController::IsPaused()) return;
  const GameState state = CurrentState();
  if (state == GameState::Loading || GameEvent::IsEOR()) return;
  dTime = time().deltaTime;
  MoveMesh();
  if (startTimer < startTime) {
    startTimer += dTime;
    return;
  }
  dropTimerOnHold = Ball::PlayingBubblePFX(engine(), time().time);
  if (dropTimerOnHold || PanelHoldsTimers()) return;
  UpdateMap(dTime);
}

// The launcher's bubble leaves its box when it is fired, so a shot in flight is
// the thrown bubble (or the shooter's last launching bubble) still launched.
// Gatling bullets hold the grid too: each flies to the cell its highlight showed.
bool MeshManager::ShotInFlight() const {
  const Shooter* shooter = MasterManager::Shooter();
  return (throwingBall_ && throwingBall_->launched) || (shooter && shooter->ShotOut());
}

// Blocked rounds hold the grid still for the shot in flight. A round blocked
// without one (the second chance clearing the screen) still slides, or the
// height check that unblocks it would wait for a grid that never arrives.
void MeshManager::MoveMesh() {
  if (!meshParent || IsAtTarget() || ShotInFlight()) return;
  if (Ball* held = CatapultBall(); held && held->PowerType() != PowerUpTypes::NONE) return;
  engine::Vec2 at = meshParent->transform().Position();
  const float step = SLIDE_SPEED * dTime;
  const float gap = targetPos.y - at.y;
  const bool arrives = std::fabs(gap) <= step;
  at.y = arrives ? targetPos.y : at.y + std::copysign(step, gap);
  meshParent->transform().SetPosition(at);
  if (!arrives) return;
  SeekAndDestroyAloneBall();
  throwingBall_ = nullptr;
  updateAloneBallsNextFrame = false;
  UpdateMapData();
}

void MeshManager::UpdateMap(float dt) {
  Ball* held = CatapultBall();
  const bool plain = held && held->PowerType() == PowerUpTypes::NONE;
  // A power waiting in the launcher holds every timer: the player is choosing.
  if (!held || plain) meshMovementTimer += dt;
  if (plain) {
    infectionTimer += dt;
    glitchTimer += dt;
  }
  if (held && held->launched) return;
  KitManager* kits = MasterManager::KitManager();
  const DifficultySet& set = kits ? kits->GetCurrentDifficultySet() : KitManager::FALLBACK_SET;
  if (!isChallengeMode && !quedMapUpdate) DropTimer(dt, set);
  if (infectionTimer >= set.infection) InfectNextBall();
  if (glitchTimer >= set.glitch) GlitchBalls();
}

void MeshManager::DropTimer(float, const DifficultySet& set) {
  const float progress = meshMovementTimer / set.movement;
  dropProgress = progress;
  dropSecondsLeft = std::max(0.0f, set.movement - meshMovementTimer);
  panicWarning = panicSpeedThreshold > set.movement;
  if (progress <= 1) {
    const float a = engine::Clamp01((progress - shakeStart) / (1 - shakeStart));
    ApplyShake(shakingDistance * (a * std::sin(meshMovementTimer * shakeSpeed * engine::PI)));
    return;
  }
  if (!CatapultBall() || !UpdateMapHeight(true)) return;  // tried again next frame
  meshMovementTimer = 0;
  ApplyShake({});
  PlayPlayfieldSound(engine(), PlayfieldSound::RowShift);
  engine().trace().Emit("row_advance");
  // The board's drop is felt: a jolt downwards.
  CameraShake::Of(engine()).Shake(0.3f, 0.09f, {0, -1});
}

// Only the pictures shake: cells and bubbles stay put for aiming and matching.
void MeshManager::ApplyShake(engine::Vec2 offset) {
  if (offset == shakeOffset && offset == engine::Vec2{}) return;
  shakeOffset = offset;
  for (auto it = activeBalls_.rbegin(); it != activeBalls_.rend(); ++it) {
    Ball* ball = *it;
    if (!ball->IsOnScreen()) break;
    if (ball->ballArt && ball->IsIdle()) ball->ballArt->transform().localPosition = offset;
  }
}

bool MeshManager::HeightCheckRefused(bool moveDownOne) const {
  if (GameEvent::IsEOR() || !IsAtTarget()) return true;
  if (moveDownOne && CurrentState() == GameState::BlockedGame) return true;
  // The flight and its landing preview read the grid's band as it stood at the launch.
  if (ShotInFlight()) return true;
  if (Ball::PlayingBubblePFX(engine(), time().time)) return true;
  // Rebuilding the grid under a bubble that is still popping or falling would
  // hand it back to the pool mid-animation.
  return std::any_of(activeBalls_.begin(), activeBalls_.end(), [](const Ball* b) { return !b->IsIdle(); });
}

bool MeshManager::UpdateMapHeight(bool moveDownOne) {
  if (HeightCheckRefused(moveDownOne)) return false;
  UpdateMapData();
  int rows = GetBubbleCount();
  int shown = GetBubbleDisplayingCount();
  if (isChallengeMode) {
    GameEvent* hub = GameEvent::Instance();
    if (activeBalls_.empty() && hub) hub->SetGameStatus(GameState::ChallengeEOR);
    if (shown >= rows) return false;
  } else if (rows - std::max(shown, 0) < static_cast<int>(minRowsLoaded)) {
    LoadInNextKit();
    rows = GetBubbleCount();
    shown = GetBubbleDisplayingCount();
  }
  const bool failing = shown >= FAILING_ROWS;
  if (failing && !failingState) PlayPlayfieldSound(engine(), PlayfieldSound::Warning);
  failingState = failing;
  if (GameController* controller = MasterManager::GameController()) controller->SetFailingState(failing);
  const int keep = static_cast<int>(isChallengeMode ? minRowsDisplayedChallange : minRowsDisplayed);
  const int diff = std::min(keep, rows) - shown;
  const int move = isChallengeMode ? diff : std::max(diff, 0) + (moveDownOne ? 1 : 0);
  if (move > 0) meshMovementTimer = 0;
  targetPos.y -= static_cast<float>(move) * meshMoveScale;
  for (Ball* ball : activeBalls_) ball->UpdateArtAndCollider();
  return true;
}

void MeshManager::LoadInNextKit() {
  KitManager* kits = MasterManager::KitManager();
  if (!kits) return;
  const bool wasEmpty = LevelData::Of(engine()).MeshEmpty();
  const std::optional<int> rows = kits->StackNextKit();
  if (!rows) return;
  LoadMap(*rows);
  // The old rows moved down by the kit's height, rounded to keep row parity.
  meshSizeDifferance = wasEmpty ? 0 : static_cast<float>(*rows - *rows % 2) * meshMoveScale;
  AdjustBallMeshHeight();
}

void MeshManager::AdjustBallMeshHeight() {
  if (activeBalls_.empty() || !meshParent) return;
  engine::Vec2 at = meshParent->transform().Position();
  at.y += meshSizeDifferance;
  meshParent->transform().SetPosition(at);
  targetPos.y += meshSizeDifferance;
  for (Ball* ball : activeBalls_) ball->UpdateArtAndCollider();
  UpdateMapData();
}

}  // namespace popfall
