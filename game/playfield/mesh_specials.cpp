// Grid manager: the virus spread and its marks, the glitch colour step, and the first-sight screens of special bubbles.
#include <algorithm>

#include "engine/engine.h"
#include "engine/scene/game_object.h"
#include "game/core/master_manager.h"
#include "game/playfield/mesh_manager.h"
#include "game/playfield/square.h"
#include "game/presentation/playfield_sounds.h"
#include "game/services/save_handler.h"
#include "game/services/save_keys.h"
#include "game/playfield/ball.h"

namespace popfall {
namespace {

// A bubble the grid holds right now, at rest and in view. Neighbour lists are
// rebuilt only now and then, so an entry may be falling, popping or recycled.
bool LiveOnScreen(const MeshManager& mesh, const Ball* ball) {
  return ball && mesh.IsSubscribed(ball) && ball->gameObject().activeInHierarchy() && ball->IsIdle() &&
         ball->square && ball->square->IsMesh() && ball->square->CurrentBall() == ball && ball->IsOnScreen();
}

bool IsPlainColor(BallColors color) { return color >= BallColors::Red && color <= BallColors::Pink; }

}  // namespace

void MeshManager::InfectNextBall() {
  infectionTimer = 0;
  std::vector<Ball*> viruses, marked;
  for (Ball* ball : activeBalls_) {
    if (!LiveOnScreen(*this, ball)) continue;
    if (ball->IsVirus()) viruses.push_back(ball);
    if (ball->infectedNext) marked.push_back(ball);
  }
  // One entry per touching virus: a bubble two viruses touch is twice as likely.
  std::vector<Ball*> candidates;
  for (Ball* virus : viruses)
    for (Ball* near : virus->nearBalls)
      if (LiveOnScreen(*this, near) && IsPlainColor(near->BubbleColor()) && !near->infectedNext)
        candidates.push_back(near);
  for (Ball* virus : viruses) virus->AdvanceVirusStage();
  for (Ball* victim : marked) {
    if (!victim->infectedHighlight) continue;
    victim->SetInfectedNext(false);
    victim->SetBubbleColor(BallColors::Infected);
    engine().trace().Emit("virus_spread", {{"cell", victim->square->Index()}});
  }
  if (!marked.empty()) PlayPlayfieldSound(engine(), PlayfieldSound::VirusSpread);
  if (candidates.empty()) return;
  Ball* next = candidates[engine().random().Range(0, static_cast<int>(candidates.size()))];
  next->SetInfectedNext(true);
}

void MeshManager::UpdateInfectingBalls() {
  for (Ball* ball : OnScreenScan()) {
    if (!ball->infectedNext || !ball->infectedHighlight || !ball->gameObject().activeInHierarchy()) continue;
    const bool touched = std::any_of(ball->nearBalls.begin(), ball->nearBalls.end(), [this](const Ball* near) {
      return IsSubscribed(near) && near->IsVirus() && near->IsIdle();
    });
    if (!touched) ball->SetInfectedNext(false);
  }
}

void MeshManager::GlitchBalls() {
  glitchTimer = 0;
  int count = 0;
  for (Ball* ball : activeBalls_) {
    if (!ball->IsGlitch() || !ball->gameObject().activeInHierarchy() || !ball->IsOnScreen()) continue;
    ball->GlitchBall();
    ++count;
  }
  if (count == 0) return;
  PlayPlayfieldSound(engine(), PlayfieldSound::GlitchSwap);
  engine().trace().Emit("glitch_cycle", {{"count", count}});
}

bool MeshManager::AskFirstSight(std::string_view screen) {
  if (firstSightAsked_.contains(screen)) return false;
  // Without a panel system (the grid alone) nothing covers the field.
  if (!MasterManager::IsScreenShown(PanelID::HUD).value_or(true) ||
      MasterManager::IsScreenShown(PanelID::FTUE).value_or(false) ||
      MasterManager::IsScreenShown(PanelID::Popups).value_or(false))
    return false;
  firstSightAsked_.emplace(screen);
  if (SaveHandler::GetInt(SaveKeyNames::FTUEFinished(screen), 0) != 0) return false;
  engine().trace().Emit("first_sight", {{"screen", std::string(screen)}});
  const FirstSightHook& show = FirstSightHookOf(engine());
  return show && show(screen);
}

namespace {
struct FirstSightHookService {
  MeshManager::FirstSightHook hook;
};
}  // namespace

MeshManager::FirstSightHook& MeshManager::FirstSightHookOf(engine::Engine& engine) {
  return engine.Service<FirstSightHookService>().hook;
}

}  // namespace popfall
