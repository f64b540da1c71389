// Frame clock values the game reads: scaled and real deltas, time scale, fixed step.
#pragma once

#include <cstdint>

namespace engine {

struct Time {
  static constexpr float DEFAULT_FIXED_DELTA = 0.02f;
  // A frame longer than this is clamped, so a stall never floods the fixed steps.
  static constexpr float MAX_FRAME_DELTA = 0.25f;

  float deltaTime = 0;          // scaled by timeScale
  float unscaledDeltaTime = 0;  // real seconds of the last frame
  float timeScale = 1;          // 1 in play, 0.1 in slow motion, 0 when paused
  float fixedDeltaTime = DEFAULT_FIXED_DELTA;
  double time = 0;              // scaled seconds since start
  double unscaledTime = 0;      // real seconds since start
  double fixedTime = 0;         // scaled time at the last fixed step
  uint64_t frameCount = 0;
  // How far the scaled clock is between the last fixed step and the next, 0..1;
  // rendering uses it to interpolate moving bodies.
  float fixedAlpha = 0;
};

// Turns real frame durations into scaled time and a number of fixed steps.
class FrameClock {
 public:
  // Advances the clock by one frame and returns how many fixed steps to run.
  int BeginFrame(Time& time, float realDelta);
  // Called after each fixed step so fixedTime follows.
  void AfterFixedStep(Time& time);
  void Reset() { accumulator_ = 0; }

 private:
  double accumulator_ = 0;
};

}  // namespace engine
