// Slow ambient motion shown in steps, so still-looking frames are still.
#pragma once

#include <cmath>

namespace engine {

// An idle figure's breathing or a glow's slow pulse moves a pixel or less a frame: held for a few
// frames it looks the same, and the window paints none of the frames between two steps.
inline constexpr float AMBIENT_STEPS_PER_SECOND = 15;

// `seconds` held to the start of its ambient step.
inline float AmbientStep(float seconds) {
  return std::floor(seconds * AMBIENT_STEPS_PER_SECOND) / AMBIENT_STEPS_PER_SECOND;
}

}  // namespace engine
