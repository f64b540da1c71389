// Reuse of bubble-art and effect objects, one recycle stack per resource path.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/handle.h"

namespace engine {
class GameObject;
}

namespace popfall {

// A last-in-first-out stack of inactive objects. Holds handles, so an object
// destroyed while pooled is skipped instead of handed out again.
struct RecycleStack {
  std::vector<engine::ObjectHandle> pool;
};

class Ball;

// Bubbles come from ballStack; art and effects from one stack per resource path.
// An art path with no maker registered yields an empty object of that name, and
// the bubble then draws its colour's sprite itself (see Ball).
class ObjectPoolManager : public engine::Component {
 public:
  // A bubble from the stack, or a new one; not activated.
  Ball* CreateBall();
  // Releases its art, empties its cell, unregisters it and keeps it, inactive, under the pool.
  void DestoryBall(Ball* ball);
  size_t PooledBallCount() const { return ballStack_.pool.size(); }
  // Retrieve-or-create for an art path, activated.
  engine::GameObject* CreateArt(std::string_view path) { return RetrieveBallArt(path, true); }

  // Makes the object for an art path under `parent`.
  using ArtMaker = std::function<engine::GameObject*(engine::World& world, engine::GameObject* parent)>;
  void RegisterArtMaker(std::string path, ArtMaker maker) { makers_[std::move(path)] = std::move(maker); }

  // Pops a pooled object of `key` or makes a new one; activates it when asked.
  engine::GameObject* RetrieveBallArt(std::string_view key, bool activate = true);
  // Deactivates the object and keeps it for `key`, under the pool object.
  void DestoryBallArt(std::string_view key, engine::GameObject* object);

  size_t PooledCount(std::string_view key) const;

 private:
  RecycleStack ballStack_;
  std::map<std::string, RecycleStack, std::less<>> artStack_;
  std::map<std::string, ArtMaker, std::less<>> makers_;
};

}  // namespace popfall
