// Timings of recent frames, measured by the run loop and shown by the F3 overlay.
#pragma once

#include <array>
#include <cstddef>
#include <string>

#include "engine/backend/sdl/sdl_platform.h"

namespace popfall {

struct FrameSample {
  float frame = 0;    // real time since the frame before
  float logic = 0;    // inside Engine::Tick, less the painting
  float paint = 0;    // signing the draw list, comparing it, painting what changed
  float present = 0;  // showing it in the window
  float idle = 0;     // sleeping or waiting for input
  bool painted = false;
  bool presented = false;
};

struct FrameStats {
  static constexpr size_t WINDOW = 60;
  std::array<FrameSample, WINDOW> samples{};
  size_t count = 0;
  std::string presenter;  // how the window shows its frames; empty headless
  // Since the start: window passes run, painted (some in part), painted whole, presented,
  // and the seconds spent in each part of a pass.
  uint64_t frames = 0, painted = 0, paintedWhole = 0, presented = 0;
  double logicSeconds = 0, paintSeconds = 0, presentSeconds = 0;
  // The renderer's pixel stores, last looked at and at their largest.
  engine::PixelMemoryReport pixelMemory, pixelMemoryPeak;

  void Add(const FrameSample& s) { samples[count++ % WINDOW] = s; }
  size_t Held() const { return count < WINDOW ? count : WINDOW; }
  // Times are averaged over the held frames; painted and presented are counted.
  FrameSample Average() const {
    FrameSample a;
    size_t n = Held();
    for (size_t i = 0; i < n; ++i) {
      const FrameSample& s = samples[i];
      a.frame += s.frame, a.logic += s.logic, a.paint += s.paint, a.present += s.present, a.idle += s.idle;
    }
    if (n) a.frame /= float(n), a.logic /= float(n), a.paint /= float(n), a.present /= float(n), a.idle /= float(n);
    return a;
  }
  size_t Painted() const { return Counted(&FrameSample::painted); }
  size_t Presented() const { return Counted(&FrameSample::presented); }

 private:
  size_t Counted(bool FrameSample::*flag) const {
    size_t k = 0;
    for (size_t i = 0; i < Held(); ++i) k += samples[i].*flag;
    return k;
  }
};

}  // namespace popfall
