// Shape math for the collision module: bounds, closest points, overlaps and swept-circle casts.
#pragma once

#include <cstdint>
#include <optional>

#include "engine/core/math.h"

namespace engine {

struct Aabb {
  Vec2 min, max;

  static constexpr Aabb Around(Vec2 a, Vec2 b) {
    return {{std::min(a.x, b.x), std::min(a.y, b.y)}, {std::max(a.x, b.x), std::max(a.y, b.y)}};
  }
  constexpr Aabb Inflated(float r) const { return {{min.x - r, min.y - r}, {max.x + r, max.y + r}}; }
  constexpr Aabb Union(const Aabb& o) const {
    return {{std::min(min.x, o.min.x), std::min(min.y, o.min.y)},
            {std::max(max.x, o.max.x), std::max(max.y, o.max.y)}};
  }
  constexpr bool Overlaps(const Aabb& o) const {
    return min.x <= o.max.x && o.min.x <= max.x && min.y <= o.max.y && o.min.y <= max.y;
  }
};

enum class ShapeType : uint8_t { Circle, Box, Edge };

// A shape placed in the world. Only the fields of its type mean anything;
// centre is the circle's or box's centre and an edge's midpoint.
struct Shape {
  ShapeType type = ShapeType::Circle;
  Vec2 centre;
  float radius = 0;         // circle
  Vec2 halfExtents;         // box
  float rotation = 0;       // box, degrees counter-clockwise
  Vec2 axisX{1, 0};         // box local x and y axes in world space
  Vec2 axisY{0, 1};
  Vec2 a, b;                // edge end points

  static Shape Circle(Vec2 centre, float radius);
  static Shape Box(Vec2 centre, Vec2 halfExtents, float rotationDegrees);
  static Shape Edge(Vec2 a, Vec2 b);
  // The same shape moved so that its centre is at newCentre.
  Shape MovedTo(Vec2 newCentre) const;
  Aabb Bounds() const;
};

struct ClosestPoint {
  Vec2 point;
  float distance = 0;  // 0 when p lies inside a circle or box
};

ClosestPoint ClosestPointOnShape(const Shape& shape, Vec2 p);

// The unit direction that leads p out of (or away from) the shape; used when
// a circle already touches the shape and there is no travel to take it from.
Vec2 SeparationNormal(const Shape& shape, Vec2 p, const ClosestPoint& closest);

// True when a circle touches the shape, within CONTACT_EPSILON.
bool CircleTouchesShape(const Shape& shape, Vec2 centre, float radius);

struct ShapeHit {
  float distance = 0;
  Vec2 normal;                // from the shape towards the circle's centre
  bool startedInside = false; // touching at the origin; normal is then the separation normal
};

// Sweeps a circle from origin along the unit direction dir for up to
// maxDistance (radius 0 is a line). A circle that already touches the shape
// at the origin hits at distance 0, whatever the direction or distance.
std::optional<ShapeHit> CastCircleAgainst(const Shape& shape, Vec2 origin, float radius, Vec2 dir,
                                          float maxDistance);

}  // namespace engine
