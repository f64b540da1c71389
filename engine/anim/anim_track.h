// Keyframed property tracks of an animation state and the pose they produce.
#pragma once

#include <vector>

#include "engine/core/math.h"

namespace engine {

// How a segment moves from one key to the next; set on the segment's first key.
enum class Ease { Linear, InQuad, OutQuad, InOutQuad, OutBack, Hold };

float ApplyEase(Ease ease, float t);

// Key times are normalised over the state (0 = entry, 1 = its duration).
template <class T>
struct Keyframe {
  float time = 0;
  T value{};
  Ease ease = Ease::Linear;
};

template <class T>
struct Track {
  std::vector<Keyframe<T>> keys;  // ascending time

  bool Empty() const { return keys.empty(); }
  Track& Key(float time, T value, Ease ease = Ease::Linear) {
    keys.push_back({time, value, ease});
    return *this;
  }
  // Holds the first key's value before it and the last key's after it.
  T Evaluate(float t, T fallback) const {
    if (keys.empty()) return fallback;
    if (t <= keys.front().time) return keys.front().value;
    for (size_t i = 1; i < keys.size(); ++i) {
      const Keyframe<T>& a = keys[i - 1];
      const Keyframe<T>& b = keys[i];
      if (t > b.time) continue;
      float span = b.time - a.time;
      float u = span > 0 ? (t - a.time) / span : 1.0f;
      return Mix(a.value, b.value, ApplyEase(a.ease, u));
    }
    return keys.back().value;
  }

 private:
  static float Mix(float a, float b, float u) { return a + (b - a) * u; }
  static Vec2 Mix(Vec2 a, Vec2 b, float u) { return Vec2::Lerp(a, b, u); }
  static Color Mix(Color a, Color b, float u) { return Color::Lerp(a, b, u); }
};

// What an animator currently says about its object. Renderers multiply their
// colour by tint and opacity; the canvas adds the offset and scale about the pivot.
struct AnimatedProperties {
  Vec2 positionOffset{};
  Vec2 scale{1, 1};
  float rotation = 0;  // degrees, added to the object's own
  Color tint = Color::White();
  float opacity = 1;

  bool operator==(const AnimatedProperties&) const = default;
};

// The tracks of one state; a property without keys stays at its rest value.
struct AnimClip {
  Track<Vec2> position;
  Track<Vec2> scale;
  Track<float> rotation;
  Track<Color> color;
  Track<float> opacity;

  AnimatedProperties Evaluate(float normalizedTime) const;
};

}  // namespace engine
