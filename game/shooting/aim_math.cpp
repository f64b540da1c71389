// The aim's direction functions.
#include "game/shooting/aim_math.h"

#include <algorithm>
#include <cmath>

namespace popfall::aim {

using engine::Vec2;

Vec2 PullPoint(Vec2 touch, Vec2 inverseTouch, float launcherY, bool aimingUp) {
  if (!aimingUp) return touch.y < launcherY ? touch : inverseTouch;
  return inverseTouch.y < launcherY ? inverseTouch : touch;
}

Vec2 ScaleAimAngle(Vec2 target, Vec2 origin) {
  const Vec2 v = target - origin;
  const float length = v.Length();
  if (length <= SHORT_PULL) target.x = origin.x + (length / SHORT_PULL) * v.x;
  return target;
}

Vec2 RotateVec2(Vec2 v, float degrees) {
  const float radians = degrees * 0.017453292f;
  const float c = std::cos(radians), s = std::sin(radians);
  return {v.x * c - v.y * s, v.x * s + v.y * c};
}

Vec2 GetAimDirection(Vec2 d, int aimerId) {
  if (aimerId == 1) return RotateVec2(d, -FAN_DEGREES);
  if (aimerId == 2) return RotateVec2(d, FAN_DEGREES);
  return d;
}

Vec2 GetAimDirectionClamped(Vec2 d, int aimerId, float minY) {
  Vec2 out = GetAimDirection(d, aimerId);
  out.y = std::max(out.y, minY);
  return out;
}

Vec2 ShotDirection(Vec2 pullPoint, float launcherY, Vec2 rootPos, int aimerId, float minY) {
  Vec2 m{-pullPoint.x, 2 * launcherY - pullPoint.y};
  m = ScaleAimAngle(m, rootPos);
  Vec2 d = (m - rootPos).Normalized();
  // A pull point on the launcher has no direction; normalising it would give
  // nothing (or NaN), so the shot goes straight up.
  if (d.SqrLength() == 0) d = {0, 1};
  return GetAimDirectionClamped(d, aimerId, minY);
}

}  // namespace popfall::aim
