// Grid manager: the pop and fall queues applied once per frame, and the connectivity pass that drops loose bubbles.
#include <algorithm>

#include "engine/engine.h"
#include "engine/scene/game_object.h"
#include "game/core/game_event.h"
#include "game/core/master_manager.h"
#include "game/core/static_strings.h"
#include "game/playfield/level_data.h"
#include "game/playfield/mesh_manager.h"
#include "game/playfield/square.h"
#include "game/presentation/sound_manager.h"
#include "game/playfield/ball.h"
#include "game/playfield/ball_flight.h"

namespace popfall {

std::vector<Ball*> MeshManager::OnScreenScan() const {
  std::vector<Ball*> out;
  for (auto it = activeBalls_.rbegin(); it != activeBalls_.rend(); ++it) {
    if (!(*it)->IsOnScreen()) break;
    out.push_back(*it);
  }
  return out;
}

void MeshManager::LateUpdate() {
  FindBallStateChanges();
  ApplyBallStateChanges();
  if (updateAloneBallsNextFrame) SeekAndDestroyAloneBall();
  if (!executionList_.empty() || !fallList_.empty()) updateAloneBallsNextFrame = true;
}

void MeshManager::FindBallStateChanges() {
  const std::vector<Ball*> onScreen = OnScreenScan();
  const bool anyBusy = std::any_of(onScreen.begin(), onScreen.end(), [](const Ball* b) {
    return b->gameObject().activeInHierarchy() && !b->IsIdle();
  });
  GameEvent* hub = GameEvent::Instance();
  if (anyBusy) {
    for (Ball* ball : onScreen) {
      const bool queued = std::find(executionList_.begin(), executionList_.end(), ball) != executionList_.end() ||
                          std::find(fallList_.begin(), fallList_.end(), ball) != fallList_.end();
      if (queued) continue;
      if (ball->IsQueFalling())
        fallList_.push_back(ball);
      else if (ball->IsQueDestroyed())
        executionList_.push_back(ball);
      else if (ball->IsFalling() && ball->transform().Position().y < grid::BOTTOM_LIMIT_Y)
        ball->DestroyBall(true, false, false);
    }
    quedMapUpdate = true;
  } else if (quedMapUpdate && !GameEvent::IsEOR() && !HeightCheckRefused(false)) {
    UpdateMapHeight(false);
    quedMapUpdate = false;
    if (LevelData::Of(engine()).LimitAmount() <= 0 && hub) hub->SetGameStatus(GameState::ChallengeEOR);
  }
  if (hub && CanShoot() && !quedMapUpdate && hub->GameStatus() == GameState::BlockedGame)
    hub->SetGameStatus(GameState::Playing);
}

// Each pass works off the first, third, fifth ... entries of a queue as it
// stood, so a large group pops over a few frames instead of all in one.
void MeshManager::ApplyBallStateChanges() {
  for (size_t i = 0; i < executionList_.size(); ++i) {
    Ball* ball = executionList_[i];
    executionList_.erase(executionList_.begin() + static_cast<std::ptrdiff_t>(i));
    ball->ExecuteBall();
  }
  for (size_t i = 0; i < fallList_.size(); ++i) {
    Ball* ball = fallList_[i];
    fallList_.erase(fallList_.begin() + static_cast<std::ptrdiff_t>(i));
    ball->InstigateFall();
  }
}

void MeshManager::ConnectNearBallsGlobal(bool update) {
  if (!update) {
    for (Ball* ball : activeBalls_) ball->ConnectNearBalls();
    return;
  }
  for (auto it = activeBalls_.rbegin(); it != activeBalls_.rend(); ++it) {
    if (!(*it)->IsColliderable()) break;
    (*it)->ConnectNearBalls();
  }
}

void MeshManager::DestroyBallsArray(const std::vector<Ball*>& balls, Ball* originBall) {
  for (Ball* ball : balls) ball->DestroyBall(true, false, false);
  if (originBall) originBall->DestroyBall(true, true, false);
}

void MeshManager::DropBalls(const std::vector<Ball*>& balls) {
  if (balls.empty()) return;
  if (SoundManager* sound = MasterManager::SoundManager()) sound->PlayEvent("Points_BublFall");
  int dropped = 0;
  for (Ball* ball : balls) {
    if (ball->IsDestroyed() || ball->IsQueDestroyed()) continue;
    ball->StartFall();
    ++dropped;
  }
  if (dropped > 0) engine().trace().Emit("drop", {{"count", dropped}});
}

namespace {
struct SearchPassCounter {
  unsigned last = 0;
};
}  // namespace

unsigned MeshManager::NextSearchPass() { return ++engine().Service<SearchPassCounter>().last; }

bool MeshManager::IsBallAlive(const Ball* ball) const {
  if (!ball) return false;
  const engine::GameObject& object = ball->gameObject();
  return object.activeInHierarchy() && ball->IsOnScreen() && ball->square && ball->IsIdle() &&
         object.transform().Parent() == ballParent && !ball->newBall && !ball->nearBalls.empty() &&
         object.tag == StaticStrings::Tags::Ball && object.layer == LAYER_BALL;
}

// Anchors are the bubbles in the top visible row band; every other alive bubble
// searches its neighbours for one. A search that succeeds marks everything it
// visited as held; one that fails has explored its whole loose island, so those
// bubbles keep their visit marks and no later search walks them again.
void MeshManager::SeekAndDestroyAloneBall() {
  ConnectNearBallsGlobal(true);
  std::vector<Ball*> list;
  for (Ball* ball : OnScreenScan())
    if (ball->IsIdle()) list.push_back(ball);
  const unsigned pass = NextSearchPass();
  // Only bubbles of the list can be alive (on screen and Idle), so aliveness is
  // settled once per pass instead of at every step of every search.
  for (Ball* ball : list)
    if (IsBallAlive(ball)) ball->aliveMark_ = pass;
  auto alive = [pass](const Ball* ball) { return ball->aliveMark_ == pass; };
  std::vector<Ball*> visited;
  std::vector<std::pair<Ball*, size_t>> stack;  // depth first without recursion: chains can be long
  auto search = [&](Ball* from) {
    visited.assign(1, from);
    from->visitMark_ = pass;
    stack.assign(1, {from, 0});
    while (!stack.empty()) {
      auto& [at, k] = stack.back();
      if (k >= at->nearBalls.size()) {
        stack.pop_back();
        continue;
      }
      Ball* n = at->nearBalls[k++];
      if (!alive(n)) continue;
      if (n->supportMark_ == pass) {
        for (Ball* v : visited) v->supportMark_ = pass;
        return;
      }
      if (n->visitMark_ == pass) continue;
      n->visitMark_ = pass;
      visited.push_back(n);
      stack.push_back({n, 0});
    }
  };
  for (auto it = list.rbegin(); it != list.rend(); ++it) {
    Ball* ball = *it;
    if (ball->IsOnScreen() && !ball->IsUnderTopRow())
      ball->supportMark_ = pass;
    else if (ball->supportMark_ != pass && ball->visitMark_ != pass && alive(ball))
      search(ball);
  }
  std::vector<Ball*> loose;
  for (auto it = list.rbegin(); it != list.rend(); ++it)
    if ((*it)->supportMark_ != pass) loose.push_back(*it);
  DropBalls(loose);
  for (Ball* ball : list)
    if (!alive(ball)) ball->StartFall();
  throwingBall_ = nullptr;
  updateAloneBallsNextFrame = false;
}

}  // namespace popfall
