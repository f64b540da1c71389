// The engine's graphics module: camera, canvas fit, screen effect, renderers and the frame's draw list.
#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "engine/gfx/camera.h"
#include "engine/gfx/draw_list.h"
#include "engine/gfx/letterbox.h"
#include "engine/gfx/render_backend.h"

namespace engine {

class Engine;
class Renderer;

// One per engine (engine.Service<Graphics>()). On every drawn frame it clears
// the list, lets each enabled renderer and each submitter add items, sorts,
// and hands the list to the backend.
class Graphics {
 public:
  explicit Graphics(Engine& engine);
  Graphics(const Graphics&) = delete;
  Graphics& operator=(const Graphics&) = delete;

  static Graphics& Of(Engine& engine);

  Camera& camera() { return view_.camera; }
  ScreenEffect& effect() { return view_.effect; }
  Color& clearColor() { return view_.clearColor; }
  const RenderView& view() const { return view_; }
  DrawList& drawList() { return list_; }
  const DrawList& drawList() const { return list_; }

  // Not owned: a backend attaches itself and detaches before it goes.
  void SetBackend(RenderBackend* backend) { backend_ = backend; }
  RenderBackend* backend() const { return backend_; }

  // The surface (window or off-screen image) size in pixels; sets the letterbox.
  void SetSurfaceSize(Vec2 size);
  const Letterbox& letterbox() const { return view_.letterbox; }

  Vec2 CanvasToWorld(Vec2 canvas) const { return view_.camera.CanvasToWorld(canvas); }
  Vec2 WorldToCanvas(Vec2 world) const { return view_.camera.WorldToCanvas(world); }
  Vec2 SurfaceToCanvas(Vec2 surface) const { return view_.letterbox.SurfaceToCanvas(surface); }

  // Text block size in fontSize units; without a backend, a rough estimate.
  Vec2 MeasureText(std::string_view text, float fontSize, float maxWidth = 0, bool bold = false) const;
  // The block a text item would make with this style: its size, the size the
  // fit rule chose, lines, ellipsis, missing glyphs (in the style's units).
  TextMetrics LayoutText(std::string_view text, const TextDraw& style) const;

  // Code that draws without a scene renderer (the canvas, overlays) adds a submitter.
  using Submitter = std::function<void(DrawList&)>;
  int AddSubmitter(Submitter submitter);
  void RemoveSubmitter(int id);

  // Fills and sorts the draw list; the draw hook calls it, benchmarks and tests may too.
  void BuildFrame();
  // Slots held in the registration list, gaps of unregistered renderers included.
  size_t RendererSlots() const { return renderers_.size(); }
  // BuildFrame, then the backend draws.
  void DrawFrame();
  uint64_t framesDrawn() const { return framesDrawn_; }

  // Seed for the next particle system's own generator: derived from the run's
  // seed, so effects replay exactly without consuming the game's random numbers.
  uint64_t NextEffectSeed();

 private:
  void Compact();
  friend class Renderer;
  void Register(Renderer* renderer);
  void Unregister(Renderer* renderer);

  Engine& engine_;
  RenderView view_;
  DrawList list_;
  RenderBackend* backend_ = nullptr;
  std::vector<Renderer*> renderers_;  // registration order; null after unregister
  size_t nullRenderers_ = 0;
  struct SubmitterEntry {
    int id;
    Submitter fn;
  };
  std::vector<SubmitterEntry> submitters_;
  int nextSubmitterId_ = 1;
  uint64_t framesDrawn_ = 0;
  uint64_t effectCounter_ = 0;
};

}  // namespace engine
