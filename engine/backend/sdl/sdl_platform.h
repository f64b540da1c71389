// The SDL backend: a window (or an off-screen surface when headless), input, text, audio, PNG.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/gfx/render_backend.h"
#include "engine/platform/renderer_choice.h"
#include "engine/res/image.h"

namespace engine {

class Engine;

struct SdlOptions {
  bool headless = false;
  // Headless: the off-screen surface. Windowed: the initial window size, shrunk to fit the display.
  int width = 540;
  int height = 960;
  std::string title;
  Image icon;  // the window's icon; none when empty
  bool audio = true;
  RendererChoice renderer = RendererChoice::Auto;
  // Paint every frame whole, even when nothing or little changed (the reference for partial paints).
  bool repaintAll = false;
};

// What the last Render did with its frame.
struct PaintReport {
  bool painted = false;  // false: the frame equalled the one on the surface
  bool whole = false;    // the whole surface, not only damaged rectangles
  size_t rects = 0;
  long long pixels = 0;  // surface pixels repainted
  double seconds = 0;    // signing, comparing and painting
};

// Bytes held by each of the renderer's pixel stores, for the frame overlay and the state dump.
struct PixelMemoryReport {
  size_t surface = 0;       // the drawn frame
  size_t textBlocks = 0;    // laid-out text as coverage textures
  size_t scaledSprites = 0; // sprites resampled to their drawn sizes
  size_t textures = 0;      // uploaded textures with their smaller levels
  size_t images = 0;        // the resources' decoded images
};

// Everything SDL stays behind this class. Creating it attaches the renderer to
// the engine's graphics, the event poll to its input, and the PNG loader to
// its resources; destroying it detaches them all.
class SdlPlatform : public RenderBackend {
 public:
  // Nothing, with the reason in `error`, when SDL cannot start.
  static std::unique_ptr<SdlPlatform> Create(Engine& engine, const SdlOptions& options, std::string& error);
  ~SdlPlatform() override;
  SdlPlatform(const SdlPlatform&) = delete;
  SdlPlatform& operator=(const SdlPlatform&) = delete;

  void Render(const DrawList& list, const RenderView& view) override;
  Vec2 MeasureText(std::string_view text, float fontSize, float maxWidth, bool bold) override;
  TextMetrics LayoutText(std::string_view text, const TextDraw& style) override;

  // Windowed: shows what changed since the last present (waiting for vsync where the
  // presenter has it); false when nothing had changed or there is no window.
  bool Present();
  // "gpu" or "framebuffer" and why, for the log and the frame overlay; empty headless.
  const std::string& presenterDescription() const;
  bool presenterHasVsync() const;
  const PaintReport& lastPaint() const;
  PixelMemoryReport pixelMemory() const;
  // Writes the last rendered frame as PNG; false with the reason in `error`.
  bool SaveScreenshot(const std::string& path, std::string& error);

  // Called on SDL's audio thread for every buffer: fill frames × 2 floats.
  using AudioCallback = std::function<void(float* stereoInterleaved, int frames, int sampleRate)>;
  // Opens the output device (the dummy driver when headless); false when there is none.
  bool StartAudio(AudioCallback callback);

  // Seconds from a monotonic clock, and a sleep that keeps windowed runs at their frame rate.
  static double Now();
  static void Sleep(double seconds);
  // Sleeps until an input or window event arrives, for at most `seconds`; the event stays queued.
  static void WaitForEvent(double seconds);

  Vec2 surfaceSize() const;

  struct Impl;  // opaque: SDL types live only in the backend's sources

 private:
  explicit SdlPlatform(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
