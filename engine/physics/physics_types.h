// Ids, layer constants and the small value types that physics queries and steps hand back.
#pragma once

#include <array>
#include <compare>
#include <cstdint>

#include "engine/core/math.h"

namespace engine {

constexpr int PHYSICS_LAYER_COUNT = 32;
constexpr uint32_t ALL_LAYERS = 0xFFFFFFFFu;

// Shapes closer than this count as touching. A cast that only grazes a
// collider therefore hits it, and a body stopped against a collider rests
// this far from it, so the next step sees it as touching, not overlapping.
constexpr float CONTACT_EPSILON = 1e-4f;

// The mask bit of one layer; 0 for a layer outside 0..31.
constexpr uint32_t LayerBit(int layer) {
  return layer >= 0 && layer < PHYSICS_LAYER_COUNT ? 1u << layer : 0u;
}

// Slot index plus generation. Generation 0 is the null id; a destroyed
// collider's slot moves to the next generation, so old ids read as gone.
template <class Tag>
struct PhysicsId {
  uint32_t index = 0;
  uint32_t generation = 0;

  constexpr bool IsNull() const { return generation == 0; }
  constexpr explicit operator bool() const { return generation != 0; }
  constexpr uint64_t Packed() const { return (uint64_t(generation) << 32) | index; }
  constexpr auto operator<=>(const PhysicsId&) const = default;
};

struct ColliderIdTag;
struct BodyIdTag;
using ColliderId = PhysicsId<ColliderIdTag>;
using BodyId = PhysicsId<BodyIdTag>;

// Everything but the shape, shared by the three collider kinds.
struct ColliderDef {
  int layer = 0;
  bool isTrigger = false;
  bool enabled = true;
  uint64_t userData = 0;
};

// Every field has a default, so designated initialisers may name any subset.
struct BodyDef {
  Vec2 position{};
  Vec2 velocity{};
  Vec2 acceleration{};  // constant, e.g. gravity on a falling bubble
  bool simulated = true;
  uint64_t userData = 0;
};

// Filtering shared by every query. Triggers are left out unless asked for;
// null entries in exclude are ignored.
struct QueryOptions {
  bool includeTriggers = false;
  std::array<ColliderId, 4> exclude{};
};

struct RaycastHit {
  Vec2 point;      // where the cast shape touches the collider
  Vec2 normal;     // unit, pointing away from the collider towards the caster
  Vec2 centroid;   // centre of the cast circle at contact (the point itself for a line)
  float distance = 0;  // from the origin to the centroid along the direction
  float fraction = 0;  // distance / cast distance; 0 for a zero-length cast
  ColliderId collider;
  uint64_t userData = 0;
  int layer = 0;
};

struct OverlapHit {
  ColliderId collider;
  uint64_t userData = 0;
  int layer = 0;
  float distance = 0;  // from the query centre to the collider; 0 when inside it
};

// A body stopped against a solid collider during a step.
struct ContactEvent {
  BodyId body;
  ColliderId bodyCollider;
  ColliderId other;
  uint64_t bodyUserData = 0;
  uint64_t otherUserData = 0;
  Vec2 point;
  Vec2 normal;  // from the other collider towards the body
};

// A trigger pair that began or stopped overlapping during a step. When both
// colliders are triggers, trigger is the one with the lower slot index. The
// user data is kept from the pair's start, so an exit caused by destroying a
// collider still names its owner.
struct TriggerEvent {
  ColliderId trigger;
  ColliderId other;
  uint64_t triggerUserData = 0;
  uint64_t otherUserData = 0;
};

}  // namespace engine
