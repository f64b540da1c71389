// Presenting and pacing of windowed frames: vsync where the presenter has it, else sleep to the target rate.
#include "app/window_pacing.h"

#include <algorithm>

#include "engine/backend/sdl/sdl_platform.h"
#include "engine/engine.h"
#include "engine/platform/application.h"

namespace popfall {

using engine::SdlPlatform;

namespace {

// The stores are looked at this often: counting the textures walks them all.
constexpr uint64_t MEMORY_SAMPLE_FRAMES = 30;

nlohmann::json PixelMemoryJson(const engine::PixelMemoryReport& r) {
  auto kb = [](size_t bytes) { return (bytes + 1023) / 1024; };
  return {{"surface", kb(r.surface)},   {"textBlocks", kb(r.textBlocks)}, {"scaledSprites", kb(r.scaledSprites)},
          {"textures", kb(r.textures)}, {"images", kb(r.images)}};
}

void KeepLarger(engine::PixelMemoryReport& peak, const engine::PixelMemoryReport& now) {
  peak.surface = std::max(peak.surface, now.surface);
  peak.textBlocks = std::max(peak.textBlocks, now.textBlocks);
  peak.scaledSprites = std::max(peak.scaledSprites, now.scaledSprites);
  peak.textures = std::max(peak.textures, now.textures);
  peak.images = std::max(peak.images, now.images);
}

}  // namespace

WindowPacing::WindowPacing(SdlPlatform& platform, engine::Engine& engine)
    : platform_(platform), app_(engine::Application::Of(engine)), time_(engine.time()),
      stats_(engine.Service<FrameStats>()) {
  stats_.presenter = platform.presenterDescription();
  FrameStats* stats = &stats_;
  engine.stateDump().Set("window", [stats] {
    return nlohmann::json{{"presenter", stats->presenter},       {"frames", stats->frames},
                          {"painted", stats->painted},           {"paintedWhole", stats->paintedWhole},
                          {"presented", stats->presented},       {"logicSeconds", stats->logicSeconds},
                          {"paintSeconds", stats->paintSeconds}, {"presentSeconds", stats->presentSeconds},
                          {"pixelMemoryPeakKB", PixelMemoryJson(stats->pixelMemoryPeak)}};
  });
}

void WindowPacing::EndFrame(double start, double logicEnd, bool drew, double untilNextLogic) {
  FrameSample sample;
  sample.frame = lastStart_ > 0 ? float(start - lastStart_) : 0;
  lastStart_ = start;
  const engine::PaintReport& paint = platform_.lastPaint();
  sample.painted = drew && paint.painted;
  sample.paint = drew ? float(paint.seconds) : 0;
  sample.logic = float(logicEnd - start) - sample.paint;
  sample.presented = drew && platform_.Present();
  double presented = SdlPlatform::Now();
  sample.present = float(presented - logicEnd);
  stillFrames_ = sample.presented ? 0 : stillFrames_ + 1;

  // A presented frame on a vsync presenter has waited for the display already; a skipped one has not.
  if (!(sample.presented && platform_.presenterHasVsync())) {
    bool idle = stillFrames_ >= STILL_FRAMES_BEFORE_IDLE;
    // A still screen while the game's clock stands (a paused round) waits longer; input still wakes it.
    bool stopped = idle && time_.timeScale == 0;
    int fps = app_.paused() || stopped ? PAUSED_FRAME_RATE : idle ? IDLE_FRAME_RATE : app_.targetFrameRate();
    if (fps <= 0) fps = 60;  // "follow vsync" without vsync: the display's usual rate
    double sinceStart = presented - start;
    if (idle || app_.paused()) {
      // Input may wake the loop early, but only a logic frame reads it: first sleep until one is
      // due, so a waiting event cannot spin the loop, then wait for input up to the slow rate.
      SdlPlatform::Sleep(untilNextLogic - sinceStart);
      SdlPlatform::WaitForEvent(1.0 / fps - (SdlPlatform::Now() - start));
    } else {
      SdlPlatform::Sleep(std::max(1.0 / fps, untilNextLogic) - sinceStart);
    }
  }
  sample.idle = float(SdlPlatform::Now() - presented);
  stats_.Add(sample);
  stats_.frames++;
  stats_.painted += sample.painted;
  stats_.paintedWhole += sample.painted && paint.whole;
  stats_.presented += sample.presented;
  stats_.logicSeconds += sample.logic;
  stats_.paintSeconds += sample.paint;
  stats_.presentSeconds += sample.present;
  if (stats_.frames % MEMORY_SAMPLE_FRAMES == 1) {
    stats_.pixelMemory = platform_.pixelMemory();
    KeepLarger(stats_.pixelMemoryPeak, stats_.pixelMemory);
  }
}

}  // namespace popfall
