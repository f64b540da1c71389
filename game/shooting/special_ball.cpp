// A bubble's side of the special bubbles: the virus mark, glitch colours, touching breakables and the first-sight screens.
#include <algorithm>

#include "engine/core/log.h"
#include "engine/engine.h"
#include "engine/gfx/sprite_renderer.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "game/core/master_manager.h"
#include "game/core/static_strings.h"
#include "game/playfield/glitch_bubble_animator.h"
#include "game/playfield/mesh_manager.h"
#include "game/playfield/object_pool_manager.h"
#include "game/playfield/square.h"
#include "game/playfield/virus_mark_art.h"
#include "game/shooting/aim_manager.h"
#include "game/playfield/ball.h"

namespace popfall {

// Keeps the flag and the mark object in step. The early return needs both to agree with the
// request, so marking a marked bubble adds no second object.
void Ball::SetInfectedNext(bool marked) {
  if (marked == infectedNext && (marked == (infectedHighlight != nullptr))) return;
  ObjectPoolManager* pool = MasterManager::ObjectPoolManager();
  const std::string_view path = StaticStrings::Resources::BubbleGameObjectInfectedHighlight;
  if (!marked) {
    if (infectedHighlight) {
      if (pool)
        pool->DestoryBallArt(path, infectedHighlight);
      else
        world().Destroy(infectedHighlight);
    }
    // The mark has been given back or destroyed by now, so the pointer must not outlive it.
    infectedHighlight = nullptr;
    infectedNext = false;
    return;
  }
  engine::GameObject* mark = pool ? pool->CreateArt(path) : world().CreateObject(std::string(path));
  // Art from the pool may already carry the component from an earlier use.
  if (!mark->GetComponent<VirusMarkArt>()) mark->AddComponent<VirusMarkArt>();
  mark->SetParent(&gameObject(), false);
  mark->transform().localPosition = {};
  mark->transform().localScale = {1, 1};
  mark->SetActive(true);
  infectedHighlight = mark;
  infectedNext = true;
}

// Picks a random start in the colour order and stores its index, from which GlitchBall goes on.
// Without a mesh it falls back to the six colours here.
void Ball::SetRandomGlitchColor() {
  MeshManager* mesh = MasterManager::MeshManager();
  const std::vector<BallColors> fallback{BallColors::Red, BallColors::Yellow, BallColors::Green,
                                         BallColors::Blue, BallColors::Purple, BallColors::Pink};
  const std::vector<BallColors>& order = mesh ? mesh->GetGlitchColorOrder() : fallback;
  if (order.empty()) {
    engine::Log::Warning("glitchColorOrder is empty: a glitch bubble keeps its own colour");
    ShowGlitchColor(BallColors::NONE, -1);
    return;
  }
  const int index = engine().random().Range(0, static_cast<int>(order.size()));
  ShowGlitchColor(order[index], index);
}

void Ball::GlitchBall() {
  if (!IsGlitch()) return;
  MeshManager* mesh = MasterManager::MeshManager();
  if (!mesh || mesh->GetGlitchColorOrder().empty()) return;
  const std::vector<BallColors>& order = mesh->GetGlitchColorOrder();
  // An index of -1 (nothing chosen yet) leads to 0, and the last entry wraps round: with six
  // colours, 5 gives 6 % 6 = 0. The empty check above keeps the modulo from dividing by zero.
  const int index = (std::max(glitchColorIndex, -1) + 1) % static_cast<int>(order.size());
  ShowGlitchColor(order[index], index);
}

void Ball::ShowGlitchColor(BallColors shown, int index) {
  glitchColorIndex = index;
  glitchShownColor = shown;
  // Colour and index are stored first, so a bubble without art still keeps its place in the cycle.
  if (!ballArt) return;
  auto* animator = ballArt->GetComponent<GlitchBubbleAnimator>();
  if (!animator) animator = ballArt->AddComponent<GlitchBubbleAnimator>();
  animator->ShowColor(shown);
}

void Ball::AdvanceVirusStage() {
  if (!IsVirus() || stage >= MeshManager::MAX_VIRUS_STAGE) return;
  // SetBubbleColor counts the stage up by one for a virus.
  SetBubbleColor(BallColors::Infected);
}

// Requests an instant pop for idle breakable neighbours, then pops this bubble too if no live
// ordinary neighbour remains. With two breakables and a red beside it, the two pop and this one
// stays; with only the two breakables, all three go. With no neighbours at all, nothing happens.
void Ball::CheckNearBreakable() {
  MeshManager* mesh = MasterManager::MeshManager();
  if (!mesh) return;
  for (Ball* near : nearBalls)
    if (near->IsBreakable() && near->IsIdle()) near->DestroyBall(false, true, false);
  for (Ball* near : nearBalls)
    if (mesh->IsBallAlive(near) && !near->IsBreakable()) return;
  if (!nearBalls.empty()) DestroyBall(true, true, false);
}

// The empty result for other colours is what makes ActivateFUTEPopup stop.
std::string_view Ball::FirstSightScreen(BallColors color) {
  switch (color) {
    case BallColors::WhiteHole: return StaticStrings::FTUE::BlackHoleBubbleStart;
    case BallColors::Infected: return StaticStrings::FTUE::VirusBubbleStart;
    case BallColors::Null: return StaticStrings::FTUE::NullBubbleStart;
    default: return {};
  }
}

bool Ball::ActivateFUTEPopup() {
  const std::string_view screen = FirstSightScreen(bubbleColor);
  if (screen.empty() || !square || !square->IsMesh() || !IsOnScreen()) return false;
  MeshManager* mesh = MasterManager::MeshManager();
  // The mesh is asked last, so a bubble off the grid or off screen never puts the question.
  if (!mesh || !mesh->AskFirstSight(screen)) return false;
  // Aiming is locked here and not released in this method; that has to happen elsewhere.
  if (AimManager* aim = MasterManager::AimManager()) aim->aimingLocked = true;
  return true;
}

}  // namespace popfall
