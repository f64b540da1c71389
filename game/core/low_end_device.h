// Low-end device handling: the native screen captured once, reduced and native resolutions.
#pragma once

#include <utility>

namespace engine {
class Engine;
}

namespace popfall {

// The screen's density and pixel size are captured the first time any
// operation runs and never updated, so ResetRes can always return to native.
class LowEndDevice {
 public:
  static constexpr float LOW_DPI = 140;
  static constexpr float HIGH_DPI = 280;
  static constexpr float HIGH_DPI_CUTOFF = 300;  // below it the reduced target is LOW_DPI

  // Captures from the engine's device, unless already captured.
  static void Capture(engine::Engine& engine);
  // Captures the given values, unless already captured.
  static void Capture(float dpi, int width, int height);
  static bool IsCaptured() { return captured_; }
  static void ResetForTests() { captured_ = false; }

  static float originalDPI() { return originalDPI_; }
  static int originalWidth() { return originalWidth_; }
  static int originalHeight() { return originalHeight_; }

  // The diagonal in inches.
  static float PhysicalScreenSize();
  // (width, height) of the native screen's shape at `dpi` dots per inch.
  static std::pair<float, float> DpiToResolution(float dpi);
  static void DownRes(engine::Engine& engine);
  static void ResetRes(engine::Engine& engine);

  // Applies a resolution. On a desktop it is the internal render resolution:
  // the window keeps its size and `fullscreen` is not forced on it.
  static void ApplyResolution(engine::Engine& engine, int width, int height, bool fullscreen);

 private:
  static inline bool captured_ = false;
  static inline float originalDPI_ = 0;
  static inline int originalWidth_ = 0;
  static inline int originalHeight_ = 0;
};

}  // namespace popfall
