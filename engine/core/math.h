// Small value types shared by every engine module: vectors, colours, rectangles.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace engine {

// Provides plain value types and scalar helpers for 2D geometry and colour. Operations return new
// values, apart from the compound assignments on Vec2, and share no state. Angles are passed in
// degrees and converted with these constants just before the trigonometric calls. Interpolation
// does not clamp its factor, so values outside 0 to 1 extrapolate; Clamp01 is there for callers
// that need the limit.
constexpr float PI = 3.14159265358979323846f;
constexpr float DEG2RAD = PI / 180.0f;
constexpr float RAD2DEG = 180.0f / PI;

struct Vec2 {
  float x = 0, y = 0;

  constexpr Vec2() = default;
  constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}

  constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vec2 operator-() const { return {-x, -y}; }
  constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
  // Has no guard for zero, unlike Normalized: dividing by 0 gives infinities or NaN.
  constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
  constexpr Vec2& operator+=(Vec2 o) { x += o.x; y += o.y; return *this; }
  constexpr Vec2& operator-=(Vec2 o) { x -= o.x; y -= o.y; return *this; }
  constexpr Vec2& operator*=(float s) { x *= s; y *= s; return *this; }
  // Compares exactly, without a tolerance, so results of different calculations may differ in the
  // last bit and compare unequal.
  constexpr bool operator==(const Vec2&) const = default;

  float Length() const { return std::sqrt(x * x + y * y); }
  // Saves the square root where only an order matters; compare it with a squared distance.
  constexpr float SqrLength() const { return x * x + y * y; }
  // The unit vector, or zero for a (near) zero vector: callers never get NaN.
  Vec2 Normalized() const {
    float len = Length();
    return len > 1e-9f ? Vec2{x / len, y / len} : Vec2{};
  }
  static constexpr float Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
  // The z part of the 3D cross product: positive when b lies counter-clockwise from a with y up,
  // as (1, 0) and (0, 1) give 1, and zero when they are parallel.
  static constexpr float Cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }
  static float Distance(Vec2 a, Vec2 b) { return (a - b).Length(); }
  static constexpr Vec2 Lerp(Vec2 a, Vec2 b, float t) { return a + (b - a) * t; }
  // Reflects direction d about a surface with unit normal n.
  static constexpr Vec2 Reflect(Vec2 d, Vec2 n) { return d - n * (2.0f * Dot(d, n)); }
  // Signed angle in degrees from a to b (counter-clockwise positive).
  static float SignedAngle(Vec2 a, Vec2 b) { return std::atan2(Cross(a, b), Dot(a, b)) * RAD2DEG; }
  // 0 degrees points along +x and 90 along +y, the same sense as SignedAngle and Rotated.
  static Vec2 FromAngle(float degrees) {
    return {std::cos(degrees * DEG2RAD), std::sin(degrees * DEG2RAD)};
  }
  Vec2 Rotated(float degrees) const {
    float c = std::cos(degrees * DEG2RAD), s = std::sin(degrees * DEG2RAD);
    // Turning (1, 0) by 90 degrees gives (0, 1), up to rounding.
    return {x * c - y * s, x * s + y * c};
  }
};

constexpr Vec2 operator*(float s, Vec2 v) { return v * s; }

// Linear RGBA, each channel 0..1.
struct Color {
  float r = 1, g = 1, b = 1, a = 1;

  constexpr Color() = default;
  constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
  static constexpr Color Rgb(uint32_t hex, float a = 1) {
    // Takes 0xRRGGBB and ignores the top byte, so alpha comes only from the second argument:
    // 0xff8000 gives 1, about 0.502 and 0.
    return {((hex >> 16) & 0xff) / 255.0f, ((hex >> 8) & 0xff) / 255.0f, (hex & 0xff) / 255.0f, a};
  }
  constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
  // Tints channel by channel: white leaves the other colour unchanged, and alphas multiply too, so
  // two halves give a quarter.
  constexpr Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
  constexpr bool operator==(const Color&) const = default;
  static constexpr Color Lerp(Color x, Color y, float t) {
    return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
  }
  static constexpr Color White() { return {1, 1, 1, 1}; }
  static constexpr Color Black() { return {0, 0, 0, 1}; }
  static constexpr Color Clear() { return {0, 0, 0, 0}; }
};

// Axis-aligned rectangle: x, y is the minimum corner.
struct Rect {
  float x = 0, y = 0, w = 0, h = 0;
  // All four edges count as inside, so a point on the border shared by two rectangles is in both.
  // A negative width or height contains nothing.
  constexpr bool Contains(Vec2 p) const { return p.x >= x && p.x <= x + w && p.y >= y && p.y <= y + h; }
  constexpr Vec2 Center() const { return {x + w * 0.5f, y + h * 0.5f}; }
  constexpr Vec2 Min() const { return {x, y}; }
  constexpr Vec2 Max() const { return {x + w, y + h}; }
  constexpr bool operator==(const Rect&) const = default;
};

inline float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
inline float Lerp(float a, float b, float t) { return a + (b - a) * t; }
// Equal ends give 0 instead of dividing by zero. Reversed ends work: from 20 to 10, a value of 15
// gives -5 / -10 = 0.5.
inline float InverseLerp(float a, float b, float v) { return a == b ? 0.0f : Clamp01((v - a) / (b - a)); }
inline float MoveTowards(float current, float target, float maxDelta) {
  // Landing exactly on the target prevents overshoot: from 0 to 10 in steps of 3 the values are 3,
  // 6, 9, 10. maxDelta must not be negative, or the value moves away.
  if (std::fabs(target - current) <= maxDelta) return target;
  return current + (target > current ? maxDelta : -maxDelta);
}

}  // namespace engine
