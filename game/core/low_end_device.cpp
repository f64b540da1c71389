// Native screen capture and resolution changes.
#include "game/core/low_end_device.h"

#include <algorithm>
#include <cmath>

#include "engine/device/device.h"
#include "engine/engine.h"
#include "engine/platform/application.h"
#include "game/core/master_manager.h"

namespace popfall {

// Remembers the screen's native density and pixel size and turns a wish for reduced or native
// resolution into a render scale. DownRes and ResetRes capture first, work out a target and hand
// it to MasterManager::QueueSetResolution, which leads back to ApplyResolution at once or a frame
// later. The first capture wins, so it fixes the values all later sums rest on.
LowEndDevice& LowEndDevice::Of(engine::Engine& engine) { return engine.Service<LowEndDevice>(); }

void LowEndDevice::Capture() {
  if (captured_) return;
  const engine::Device& device = engine_.Service<engine::Device>();
  Capture(device.Dpi(), device.ScreenWidth(), device.ScreenHeight());
}

void LowEndDevice::Capture(float dpi, int width, int height) {
  if (captured_) return;
  captured_ = true;
  originalDPI_ = dpi;
  originalWidth_ = width;
  originalHeight_ = height;
}

float LowEndDevice::PhysicalScreenSize() const {
  float w = static_cast<float>(originalWidth_), h = static_cast<float>(originalHeight_);
  return std::sqrt(w * w + h * h) / originalDPI_;
}

// Needs a capture first, as the initial zeros give no ratio. A 1080 by 1920 screen at 400 dpi has
// a diagonal of about 5.5 inches; at 280 dpi that gives about 756 by 1344.
std::pair<float, float> LowEndDevice::DpiToResolution(float dpi) const {
  float aspect = static_cast<float>(originalWidth_) / static_cast<float>(originalHeight_);
  float width = PhysicalScreenSize() * (aspect * dpi) / std::sqrt(aspect * aspect + 1);
  return {width, width / aspect};
}

void LowEndDevice::DownRes() {
  Capture();
  auto [width, height] = DpiToResolution(originalDPI_ < HIGH_DPI_CUTOFF ? LOW_DPI : HIGH_DPI);
  MasterManager::QueueSetResolution(engine_, static_cast<int>(width), static_cast<int>(height), true);
}

void LowEndDevice::ResetRes() {
  Capture();
  MasterManager::QueueSetResolution(engine_, originalWidth_, originalHeight_, true);
}

void LowEndDevice::ApplyResolution(int width, int height, bool) {
  Capture();
  // A missing native size would make the ratios below divide by zero, so the scale stays as it
  // was.
  if (originalWidth_ <= 0 || originalHeight_ <= 0) return;
  // The smaller ratio keeps the picture within both requested sides: 756 by 1344 on 1080 by 1920
  // gives 0.7.
  float scale = std::min(static_cast<float>(width) / static_cast<float>(originalWidth_),
                         static_cast<float>(height) / static_cast<float>(originalHeight_));
  engine::Application::Of(engine_).SetRenderScale(scale);
}

}  // namespace popfall
