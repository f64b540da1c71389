// Closest points, overlap tests and swept-circle casts for circles, boxes and edges.
#include "engine/physics/geometry.h"

#include <array>
#include <cmath>

#include "engine/physics/physics_types.h"

namespace engine {
namespace {

// Sweeping a circle against a shape is reduced to moving a point against that shape grown by the
// circle's radius: a circle becomes a larger disc, an edge a capsule, and a box four capsules
// along its sides. CastCircleAgainst first uses the closest point to catch a circle that touches
// at the start, because the ray helpers assume a start outside. Directions must be unit vectors,
// since the ray parameter is returned as a distance. TINY is the limit below which a length,
// squared length or distance counts as zero, so nothing is divided by it.
constexpr float TINY = 1e-9f;

Vec2 Perp(Vec2 v) { return {-v.y, v.x}; }

// First t in [0, maxT] at which a point moving from o along unit d is R from c.
// The caller has already ruled out o starting within R. The perpendicular
// offset is computed directly rather than from b^2 - c, which loses the
// tangent case to cancellation on long rays.
std::optional<float> RayDisc(Vec2 o, Vec2 d, Vec2 c, float R, float maxT) {
  Vec2 m = o - c;
  float b = Vec2::Dot(m, d);
  if (b > 0) return std::nullopt;  // moving away
  // q is the line's offset from c at its closest approach, and h2 the squared half chord inside
  // the disc. With o (0,0), d (1,0), c (5,3) and R 5, b is -5, q is (0,-3), h2 is 16 and t is 5 -
  // 4 = 1.
  Vec2 q = m - d * b;
  float h2 = R * R - q.SqrLength();
  if (h2 < 0) return std::nullopt;
  // Rounding can put a start that lies just outside the disc slightly past the entry point; the
  // clamp keeps t from going negative.
  float t = std::max(0.0f, -b - std::sqrt(h2));
  if (t > maxT) return std::nullopt;
  return t;
}

struct LocalHit {
  float t;
  Vec2 normal;
};

void KeepNearer(std::optional<LocalHit>& best, LocalHit hit) {
  if (!best || hit.t < best->t) best = hit;
}

std::optional<LocalHit> RayDiscHit(Vec2 o, Vec2 d, Vec2 c, float R, float maxT) {
  auto t = RayDisc(o, d, c, R, maxT);
  if (!t) return std::nullopt;
  Vec2 n = (o + d * *t - c).Normalized();
  // With the hit point exactly on c there is no outward direction, so the normal faces back along
  // the ray.
  return LocalHit{*t, n.SqrLength() > 0 ? n : -d};
}

// A segment thickened by R (a capsule); o starts outside it.
std::optional<LocalHit> RayCapsule(Vec2 o, Vec2 d, Vec2 a, Vec2 b, float R, float maxT) {
  std::optional<LocalHit> best;
  Vec2 e = b - a;
  float len = e.Length();
  if (len > TINY) {
    Vec2 u = e / len;
    Vec2 n = Perp(u);
    float side = Vec2::Dot(o - a, n);
    // Turning n towards o's side leaves one flat side to test; the far side cannot be reached
    // without entering the capsule first.
    if (side < 0) {
      n = -n;
      side = -side;
    }
    float dn = Vec2::Dot(d, n);
    // A start with side < R lies between the two flat sides but beyond an end, so only an end cap
    // can be hit first.
    if (dn < 0 && side >= R) {
      // With side 3, R 1 and dn -0.5, the flat side is reached at t = 2 / 0.5 = 4. It counts only
      // if s falls within the segment; past its ends the caps below decide.
      float t = (side - R) / -dn;
      float s = Vec2::Dot(o + d * t - a, u);
      if (t <= maxT && s >= 0 && s <= len) best = LocalHit{t, n};
    }
  }
  for (Vec2 p : {a, b}) {
    if (auto hit = RayDiscHit(o, d, p, R, maxT)) KeepNearer(best, *hit);
  }
  return best;
}

std::array<Vec2, 4> BoxCorners(const Shape& s) {
  // Corners go round the box in order, so neighbours in the array, with the last wrapping to the
  // first, share a side. RayBox depends on this.
  Vec2 x = s.axisX * s.halfExtents.x, y = s.axisY * s.halfExtents.y;
  return {s.centre - x - y, s.centre + x - y, s.centre + x + y, s.centre - x + y};
}

std::optional<LocalHit> RayBox(const Shape& s, Vec2 o, Vec2 d, float R, float maxT) {
  auto corners = BoxCorners(s);
  std::optional<LocalHit> best;
  for (size_t i = 0; i < corners.size(); ++i) {
    if (auto hit = RayCapsule(o, d, corners[i], corners[(i + 1) % 4], R, maxT)) KeepNearer(best, *hit);
  }
  return best;
}

}  // namespace

Shape Shape::Circle(Vec2 centre, float radius) {
  Shape s;
  s.type = ShapeType::Circle;
  s.centre = centre;
  s.radius = radius;
  return s;
}

Shape Shape::Box(Vec2 centre, Vec2 halfExtents, float rotationDegrees) {
  Shape s;
  s.type = ShapeType::Box;
  s.centre = centre;
  s.halfExtents = halfExtents;
  s.rotation = rotationDegrees;
  s.axisX = Vec2{1, 0}.Rotated(rotationDegrees);
  s.axisY = Perp(s.axisX);
  return s;
}

Shape Shape::Edge(Vec2 a, Vec2 b) {
  Shape s;
  s.type = ShapeType::Edge;
  s.a = a;
  s.b = b;
  s.centre = (a + b) * 0.5f;
  return s;
}

Shape Shape::MovedTo(Vec2 newCentre) const {
  Shape s = *this;
  Vec2 delta = newCentre - centre;
  s.centre = newCentre;
  s.a += delta;
  s.b += delta;
  return s;
}

Aabb Shape::Bounds() const {
  switch (type) {
    case ShapeType::Circle:
      return Aabb{centre, centre}.Inflated(radius);
    case ShapeType::Box: {
      // Each world axis sums the projections of both half extents. Half extents (2, 1) turned by
      // 90 degrees give (1, 2).
      Vec2 ext{std::fabs(axisX.x) * halfExtents.x + std::fabs(axisY.x) * halfExtents.y,
               std::fabs(axisX.y) * halfExtents.x + std::fabs(axisY.y) * halfExtents.y};
      return {centre - ext, centre + ext};
    }
    case ShapeType::Edge:
      return Aabb::Around(a, b);
  }
  return {centre, centre};
}

ClosestPoint ClosestPointOnShape(const Shape& s, Vec2 p) {
  switch (s.type) {
    case ShapeType::Circle: {
      Vec2 m = p - s.centre;
      float len = m.Length();
      // Returning here for points inside also keeps the division below away from a zero length.
      if (len <= s.radius) return {p, 0};
      return {s.centre + m * (s.radius / len), len - s.radius};
    }
    case ShapeType::Box: {
      Vec2 m = p - s.centre;
      // Clamping in the box's own axes leaves an inside point where it is, so its distance comes
      // out as 0 apart from rounding.
      float lx = std::clamp(Vec2::Dot(m, s.axisX), -s.halfExtents.x, s.halfExtents.x);
      float ly = std::clamp(Vec2::Dot(m, s.axisY), -s.halfExtents.y, s.halfExtents.y);
      Vec2 q = s.centre + s.axisX * lx + s.axisY * ly;
      return {q, Vec2::Distance(p, q)};
    }
    case ShapeType::Edge: {
      Vec2 e = s.b - s.a;
      float len2 = e.SqrLength();
      // An edge whose ends coincide is treated as the point a.
      float t = len2 > TINY ? std::clamp(Vec2::Dot(p - s.a, e) / len2, 0.0f, 1.0f) : 0.0f;
      Vec2 q = s.a + e * t;
      return {q, Vec2::Distance(p, q)};
    }
  }
  return {p, 0};
}

Vec2 SeparationNormal(const Shape& s, Vec2 p, const ClosestPoint& closest) {
  if (closest.distance > TINY) return (p - closest.point) / closest.distance;
  switch (s.type) {
    case ShapeType::Circle: {
      Vec2 n = (p - s.centre).Normalized();
      return n.SqrLength() > 0 ? n : Vec2{0, 1};
    }
    case ShapeType::Box: {
      // Out through the nearest face.
      Vec2 m = p - s.centre;
      float lx = Vec2::Dot(m, s.axisX), ly = Vec2::Dot(m, s.axisY);
      float gapX = s.halfExtents.x - std::fabs(lx), gapY = s.halfExtents.y - std::fabs(ly);
      // With half extents (2, 1) and p at local (1.5, 0.2), the gaps are 0.5 and 0.8, so the way
      // out is along +x. Equal gaps go to the y axis.
      if (gapX < gapY) return lx < 0 ? -s.axisX : s.axisX;
      return ly < 0 ? -s.axisY : s.axisY;
    }
    case ShapeType::Edge: {
      // A point on the edge itself favours neither side, so the order of a and b decides: from
      // (0,0) to (1,0) the normal is (0,1).
      Vec2 n = Perp(s.b - s.a).Normalized();
      return n.SqrLength() > 0 ? n : Vec2{0, 1};
    }
  }
  return {0, 1};
}

bool CircleTouchesShape(const Shape& s, Vec2 centre, float radius) {
  float reach = radius + CONTACT_EPSILON;
  if (s.type == ShapeType::Circle) {
    float r = reach + s.radius;
    return (centre - s.centre).SqrLength() <= r * r;
  }
  return ClosestPointOnShape(s, centre).distance <= reach;
}

std::optional<ShapeHit> CastCircleAgainst(const Shape& s, Vec2 origin, float radius, Vec2 dir,
                                          float maxDistance) {
  float reach = radius + CONTACT_EPSILON;
  if (s.type == ShapeType::Circle) {
    // Fast path: most casts in play are against grid bubbles.
    float r = reach + s.radius;
    if ((origin - s.centre).SqrLength() <= r * r) {
      auto closest = ClosestPointOnShape(s, origin);
      return ShapeHit{0, SeparationNormal(s, origin, closest), true};
    }
    if (maxDistance <= 0 || dir.SqrLength() == 0) return std::nullopt;
    if (auto hit = RayDiscHit(origin, dir, s.centre, r, maxDistance)) return ShapeHit{hit->t, hit->normal, false};
    return std::nullopt;
  }
  auto closest = ClosestPointOnShape(s, origin);
  // The start test and the sweep share the same reach, so a swept circle stops CONTACT_EPSILON
  // short of exact contact.
  if (closest.distance <= reach) return ShapeHit{0, SeparationNormal(s, origin, closest), true};
  if (maxDistance <= 0 || dir.SqrLength() == 0) return std::nullopt;
  auto hit = s.type == ShapeType::Box ? RayBox(s, origin, dir, reach, maxDistance)
                                      : RayCapsule(origin, dir, s.a, s.b, reach, maxDistance);
  if (!hit) return std::nullopt;
  return ShapeHit{hit->t, hit->normal, false};
}

}  // namespace engine
