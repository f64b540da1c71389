// Easing curves and clip evaluation.
#include "engine/anim/anim_track.h"

namespace engine {

// Input outside 0..1 is clamped first, and each curve runs from 0 at the start to 1 at the end.
// OutBack goes beyond 1 in between: t = 0.5 gives about 1.09.
float ApplyEase(Ease ease, float t) {
  t = Clamp01(t);
  switch (ease) {
    case Ease::Linear: return t;
    case Ease::InQuad: return t * t;
    case Ease::OutQuad: return t * (2 - t);
    case Ease::InOutQuad: return t < 0.5f ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
    case Ease::OutBack: {
      // Overshoots by about 10 % before settling: the "pop" of panels and buttons.
      constexpr float C1 = 1.70158f;
      constexpr float C3 = C1 + 1;
      float u = t - 1;
      return 1 + C3 * u * u * u + C1 * u * u;
    }
    case Ease::Hold: return t >= 1 ? 1.0f : 0.0f;
  }
  return t;
}

// Each track gets the default pose's value as its fallback, so an empty track leaves that property
// at rest.
AnimatedProperties AnimClip::Evaluate(float t) const {
  AnimatedProperties rest;
  AnimatedProperties p;
  p.positionOffset = position.Evaluate(t, rest.positionOffset);
  p.scale = scale.Evaluate(t, rest.scale);
  p.rotation = rotation.Evaluate(t, rest.rotation);
  p.tint = color.Evaluate(t, rest.tint);
  p.opacity = opacity.Evaluate(t, rest.opacity);
  return p;
}

}  // namespace engine
