// Recycle stacks of art objects keyed by resource path.
#include "game/playfield/object_pool_manager.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "game/core/master_manager.h"
#include "game/playfield/mesh_manager.h"
#include "game/playfield/square.h"
#include "game/playfield/ball.h"

namespace popfall {

engine::GameObject* ObjectPoolManager::RetrieveBallArt(std::string_view key, bool activate) {
  engine::GameObject* object = nullptr;
  // Handles whose object has since been destroyed resolve to null and are discarded as the loop
  // goes: with a live A under a dead B, B is popped and dropped, then A is returned.
  if (auto it = artStack_.find(key); it != artStack_.end()) {
    auto& pool = it->second.pool;
    while (!object && !pool.empty()) {
      object = world().Get(pool.back());
      pool.pop_back();
    }
  }
  if (!object) {
    auto maker = makers_.find(key);
    object = maker != makers_.end() ? maker->second(world(), &gameObject())
                                    : world().CreateObject(std::string(key), &gameObject());
  }
  // With activate false, a pooled object comes back inactive, while a new one keeps the state it
  // was created with.
  if (activate) object->SetActive(true);
  return object;
}

// The key must be the one the object was retrieved under, since the next request for that key gets
// this object whatever it looks like.
void ObjectPoolManager::DestoryBallArt(std::string_view key, engine::GameObject* object) {
  if (!object) return;
  object->SetActive(false);
  object->SetParent(&gameObject(), false);
  auto it = artStack_.find(key);
  if (it == artStack_.end()) it = artStack_.emplace(std::string(key), RecycleStack{}).first;
  it->second.pool.push_back(object->handle());
}

Ball* ObjectPoolManager::CreateBall() {
  while (!ballStack_.pool.empty()) {
    engine::GameObject* object = world().Get(ballStack_.pool.back());
    ballStack_.pool.pop_back();
    if (Ball* ball = object ? object->GetComponent<Ball>() : nullptr) return ball;
  }
  engine::GameObject* object = world().CreateObject("ball", &gameObject());
  // Switched off before the component is added, so a new bubble reaches the caller inactive, just
  // like a recycled one.
  object->SetActive(false);
  return object->AddComponent<Ball>();
}

void ObjectPoolManager::DestoryBall(Ball* ball) {
  if (!ball) return;
  ball->UnloadOldArt();
  // The cell is emptied only if it still holds this bubble; one already given to another bubble
  // keeps its new occupant.
  if (ball->square && ball->square->currentBall == ball) ball->square->SetCurrentBall(nullptr);
  ball->square = nullptr;
  if (MeshManager* mesh = MasterManager::MeshManager()) mesh->UnsubscribeBall(ball);
  engine::GameObject& object = ball->gameObject();
  object.SetActive(false);
  object.SetParent(&gameObject(), false);
  // Once on the stack is enough: twice, and one object would serve two bubbles.
  if (std::find(ballStack_.pool.begin(), ballStack_.pool.end(), object.handle()) != ballStack_.pool.end()) {
    // By now the release steps above have run again; only the second push is skipped.
    engine::Log::Error("A bubble was returned to the pool twice; kept once");
    return;
  }
  ballStack_.pool.push_back(object.handle());
}

// Counts handles, including those of objects destroyed while pooled, so fewer may be reusable. An
// unknown key gives 0 and creates no stack.
size_t ObjectPoolManager::PooledCount(std::string_view key) const {
  auto it = artStack_.find(key);
  return it == artStack_.end() ? 0 : it->second.pool.size();
}

}  // namespace popfall
