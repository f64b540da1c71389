// A predicted shot path: up to two swept casts against the grid bubbles and the side walls, with one bounce.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/physics/physics_types.h"
#include "game/playfield/grid_geometry.h"

namespace engine {
class PhysicsWorld;
}

namespace popfall {

struct AimPathRequest {
  engine::Vec2 rootPos;     // where the bubble will start from
  engine::Vec2 direction;
  float lengthBudget = 4;   // AimManager.normalLineLength
  float radius = grid::BUBBLE_RADIUS;  // casts use it + 0.05
  int maxIters = 2;         // straight segments cast
  int maxImpacts = 10;
};

struct AimPath {
  std::vector<engine::Vec2> waypoints;          // drawn: start, bounce, end
  std::vector<engine::Vec2> waypointsLine;      // where the centre line meets something
  std::vector<engine::Vec2> waypointsOriginal;  // as cast, before re-aiming: the target search uses it
  int numReflections = 0;
  int numAimerImpacts = 0;
  bool endsOnBubble = false;  // the last cast stopped at a grid bubble (a complete path)
  bool endsInMiss = false;    // the last cast met nothing: the last point is in open field
  // Set when a cast met a collider on a layer the path does not know.
  std::optional<std::string> error;

  // The point the target search starts from, when the path has one.
  std::optional<engine::Vec2> End() const {
    if (waypointsOriginal.size() < 2) return std::nullopt;
    return waypointsOriginal.back();
  }
};

// Casts only layers 9 (grid bubbles) and 20 (side walls) of `world`.
AimPath CalculateWaypoints(const engine::PhysicsWorld& world, const AimPathRequest& request);

}  // namespace popfall
