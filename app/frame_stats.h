// Timings of recent frames, measured by the run loop and shown by the F3 overlay.
#pragma once

#include <array>
#include <cstddef>

namespace popfall {

struct FrameStats {
  static constexpr size_t WINDOW = 60;
  std::array<float, WINDOW> frameSeconds{};  // real time between frames
  std::array<float, WINDOW> tickSeconds{};   // time spent inside Engine::Tick
  size_t count = 0;

  void Add(float frame, float tick) {
    frameSeconds[count % WINDOW] = frame;
    tickSeconds[count % WINDOW] = tick;
    count++;
  }
  static float Average(const std::array<float, WINDOW>& values, size_t count) {
    size_t n = count < WINDOW ? count : WINDOW;
    float sum = 0;
    for (size_t i = 0; i < n; ++i) sum += values[i];
    return n ? sum / float(n) : 0;
  }
  float AverageFrame() const { return Average(frameSeconds, count); }
  float AverageTick() const { return Average(tickSeconds, count); }
};

}  // namespace popfall
