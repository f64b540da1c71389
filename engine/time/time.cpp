// Fixed-step accumulator over scaled time.
#include "engine/time/time.h"

#include <algorithm>

namespace engine {

int FrameClock::BeginFrame(Time& t, float realDelta) {
  realDelta = std::clamp(realDelta, 0.0f, Time::MAX_FRAME_DELTA);
  float scale = std::max(0.0f, t.timeScale);
  t.unscaledDeltaTime = realDelta;
  t.deltaTime = realDelta * scale;
  t.unscaledTime += realDelta;
  t.time += t.deltaTime;
  t.frameCount++;
  accumulator_ += t.deltaTime;
  int steps = 0;
  // Small epsilon so 0.02 accumulated from float frames does not lose a step.
  while (accumulator_ + 1e-7 >= t.fixedDeltaTime && t.fixedDeltaTime > 0) {
    accumulator_ -= t.fixedDeltaTime;
    steps++;
  }
  t.fixedAlpha = t.fixedDeltaTime > 0 ? static_cast<float>(accumulator_ / t.fixedDeltaTime) : 0;
  return steps;
}

void FrameClock::AfterFixedStep(Time& t) { t.fixedTime += t.fixedDeltaTime; }

}  // namespace engine
