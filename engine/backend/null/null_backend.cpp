// The windowless backend: counts draw items per kind.
#include "engine/backend/null/null_backend.h"

#include "engine/engine.h"
#include "engine/gfx/graphics.h"

namespace engine {

// Registers itself with the engine's Graphics, then tallies each draw list by item kind instead of
// drawing it. The engine must outlive this object, as the destructor uses it again.
NullBackend::NullBackend(Engine& engine, Vec2 surfaceSize) : engine_(engine) {
  Graphics& g = Graphics::Of(engine);
  g.SetBackend(this);
  g.SetSurfaceSize(surfaceSize);
}

NullBackend::~NullBackend() {
  Graphics& g = Graphics::Of(engine_);
  // Another backend may have been set since, and that one must stay attached.
  if (g.backend() == this) g.SetBackend(nullptr);
}

void NullBackend::Render(const DrawList& list, const RenderView& view) {
  frames_++;
  last_.fill(0);
  for (const DrawItem& item : list.items()) last_[size_t(item.kind)]++;
  for (size_t k = 0; k < last_.size(); ++k) total_[k] += last_[k];
  lastEffect_ = view.effect.Active();
}

Vec2 NullBackend::MeasureText(std::string_view text, float fontSize, float maxWidth, bool) {
  size_t chars = 0;
  for (unsigned char c : text)
    if ((c & 0xC0) != 0x80) chars++;  // count UTF-8 code points, not bytes
  float width = 0.5f * fontSize * static_cast<float>(chars);
  if (maxWidth <= 0 || width <= maxWidth) return {width, fontSize};
  // Ten characters at size 20 are 100 wide; with maxWidth 40 that makes 3 lines, so {40, 60}.
  float lines = std::ceil(width / maxWidth);
  return {maxWidth, fontSize * lines};
}

}  // namespace engine
