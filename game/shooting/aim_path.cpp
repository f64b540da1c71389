// The predicted path's casts, bounce and re-aiming.
#include "game/shooting/aim_path.h"

#include "engine/physics/physics_world.h"
#include "game/playfield/ball_flight.h"

namespace popfall {

using engine::Vec2;

namespace {

constexpr float CAST_DISTANCE = 100;
constexpr float MISS_EXTENSION = 10;
constexpr float CAST_MARGIN = 0.05f;

// Turns the last drawn point about the one before so that it points at the
// last centre-line hit, keeping the segment's length.
void ReAim(AimPath& path) {
  auto& w = path.waypoints;
  const auto& line = path.waypointsLine;
  if (w.size() <= 1 || line.size() <= 1 || w.size() != line.size()) return;
  const size_t n = w.size() - 1;
  const float length = (w[n] - w[n - 1]).Length();
  w[n] = w[n - 1] + (line[n] - w[n - 1]).Normalized() * length;
}

}  // namespace

AimPath CalculateWaypoints(const engine::PhysicsWorld& world, const AimPathRequest& request) {
  AimPath path;
  path.waypoints = {request.rootPos};
  path.waypointsLine = {request.rootPos};
  path.waypointsOriginal = {request.rootPos};
  const uint32_t mask = engine::LayerBit(LAYER_BALL) | engine::LayerBit(LAYER_SIDE_BORDER);
  const float r = request.radius + CAST_MARGIN;
  Vec2 pos = request.rootPos;
  Vec2 dir = request.direction;
  float remainder = request.lengthBudget;
  engine::ColliderId lastHit;

  for (int iter = 0; iter < request.maxIters && remainder > 0; ++iter) {
    // The wall just bounced off is left out: the cast starts inside its reach
    // (the bounce point sits r from it, the cast circle is r + 0.05), and
    // meeting it again would end the path at the bounce.
    engine::QueryOptions options;
    options.exclude[0] = lastHit;
    const auto circle = world.CircleCast(pos, r, dir, CAST_DISTANCE, mask, options);
    if (const auto line = world.LineCast(pos, pos + dir * CAST_DISTANCE, mask, options))
      path.waypointsLine.push_back(line->point);
    bool stop = false;
    if (circle) {
      ++path.numAimerImpacts;
      Vec2 point = circle->point;
      const float dist = (point - request.rootPos).Length();
      if (circle->layer == LAYER_BALL) {
        ++path.numReflections;
        path.endsOnBubble = true;
        stop = true;
      } else if (circle->layer == LAYER_SIDE_BORDER) {
        if (dist <= remainder) {
          ++path.numReflections;
          lastHit = circle->collider;
          // The bounce sits where the path's centre line meets the border a
          // radius off the wall face, as the flight's mirror turns the shot.
          const float borderX = dir.x < 0 ? point.x + request.radius : point.x - request.radius;
          point = dir.x != 0 ? pos + dir * ((borderX - pos.x) / dir.x) : Vec2{borderX, point.y};
          pos = point;
          dir.x = -dir.x;
          stop = path.numAimerImpacts >= request.maxImpacts;
        }
      } else {
        path.error = "Unhandled collision layer '" + std::to_string(circle->layer) + "' on object '" +
                     std::to_string(circle->userData) + "'";
        return path;
      }
      path.waypoints.push_back(point);
      path.waypointsOriginal.push_back(point);
      if (!stop) remainder -= dist;
    } else {
      // Nothing ahead: the path ends here, on no impact. Casting again from the
      // same point would only repeat this segment.
      path.waypoints.push_back(path.waypoints.back() + dir * MISS_EXTENSION);
      path.waypointsOriginal.push_back(path.waypoints.back() + dir * MISS_EXTENSION);
      path.endsInMiss = true;
      stop = true;
    }
    ReAim(path);
    if (stop) break;
  }
  return path;
}

}  // namespace popfall
