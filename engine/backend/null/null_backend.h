// A backend with no window: counts what it is asked to draw, for tests.
#pragma once

#include <array>
#include <cstdint>

#include "engine/gfx/render_backend.h"

namespace engine {

class Engine;

// Attaches itself to the engine's graphics on construction and detaches when destroyed.
class NullBackend : public RenderBackend {
 public:
  explicit NullBackend(Engine& engine, Vec2 surfaceSize = {CANVAS_WIDTH, CANVAS_HEIGHT});
  ~NullBackend() override;
  NullBackend(const NullBackend&) = delete;
  NullBackend& operator=(const NullBackend&) = delete;

  void Render(const DrawList& list, const RenderView& view) override;
  // Roughly half an em per character, one line per maxWidth.
  Vec2 MeasureText(std::string_view text, float fontSize, float maxWidth, bool bold) override;

  uint64_t frames() const { return frames_; }
  // Items of a kind in the last frame drawn, and in all frames together.
  size_t LastCount(DrawKind kind) const { return last_[size_t(kind)]; }
  uint64_t TotalCount(DrawKind kind) const { return total_[size_t(kind)]; }
  bool lastEffectActive() const { return lastEffect_; }

 private:
  Engine& engine_;
  uint64_t frames_ = 0;
  std::array<size_t, DRAW_KIND_COUNT> last_{};
  std::array<uint64_t, DRAW_KIND_COUNT> total_{};
  bool lastEffect_ = false;
};

}  // namespace engine
