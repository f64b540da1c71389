// Low-end device handling: the native screen captured once, reduced and native resolutions.
#pragma once

#include <utility>

namespace engine {
class Engine;
}

namespace popfall {

// The screen's density and pixel size are captured the first time any
// operation runs and never updated, so ResetRes can always return to native.
// One per engine (a service), so two engines never share a capture.
class LowEndDevice {
 public:
  static constexpr float LOW_DPI = 140;
  static constexpr float HIGH_DPI = 280;
  static constexpr float HIGH_DPI_CUTOFF = 300;  // below it the reduced target is LOW_DPI

  explicit LowEndDevice(engine::Engine& engine) : engine_(engine) {}
  // The engine's instance (engine.Service<LowEndDevice>()).
  static LowEndDevice& Of(engine::Engine& engine);

  // Captures from the engine's device, unless already captured.
  void Capture();
  // Captures the given values, unless already captured.
  void Capture(float dpi, int width, int height);
  bool IsCaptured() const { return captured_; }

  float originalDPI() const { return originalDPI_; }
  int originalWidth() const { return originalWidth_; }
  int originalHeight() const { return originalHeight_; }

  // The diagonal in inches.
  float PhysicalScreenSize() const;
  // (width, height) of the native screen's shape at `dpi` dots per inch.
  std::pair<float, float> DpiToResolution(float dpi) const;
  void DownRes();
  void ResetRes();

  // Applies a resolution. On a desktop it is the internal render resolution:
  // the window keeps its size and `fullscreen` is not forced on it.
  void ApplyResolution(int width, int height, bool fullscreen);

 private:
  engine::Engine& engine_;
  bool captured_ = false;
  float originalDPI_ = 0;
  int originalWidth_ = 0;
  int originalHeight_ = 0;
};

}  // namespace popfall
