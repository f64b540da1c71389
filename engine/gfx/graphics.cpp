// Builds each drawn frame from the registered renderers and submitters.
#include "engine/gfx/graphics.h"

#include <algorithm>

#include "engine/engine.h"
#include "engine/gfx/renderer.h"
#include "engine/scene/game_object.h"

namespace engine {

Graphics::Graphics(Engine& engine) : engine_(engine) {
  engine.OnDraw([this](Engine&) { DrawFrame(); });
}

Graphics& Graphics::Of(Engine& engine) { return engine.Service<Graphics>(); }

void Graphics::SetSurfaceSize(Vec2 size) { view_.letterbox = Letterbox::Fit(size); }

Vec2 Graphics::MeasureText(std::string_view text, float fontSize, float maxWidth, bool bold) const {
  if (backend_) return backend_->MeasureText(text, fontSize, maxWidth, bold);
  float width = 0.5f * fontSize * static_cast<float>(text.size());
  return {maxWidth > 0 ? std::min(width, maxWidth) : width, fontSize};
}

TextMetrics Graphics::LayoutText(std::string_view text, const TextDraw& style) const {
  if (backend_) return backend_->LayoutText(text, style);
  TextMetrics m;
  m.size = MeasureText(text, style.fontSize, style.maxWidth, style.bold);
  m.pixelSize = style.fontSize;
  m.lines = 1;
  return m;
}

int Graphics::AddSubmitter(Submitter submitter) {
  submitters_.push_back({nextSubmitterId_, std::move(submitter)});
  return nextSubmitterId_++;
}

void Graphics::RemoveSubmitter(int id) {
  std::erase_if(submitters_, [id](const SubmitterEntry& e) { return e.id == id; });
}

void Graphics::Register(Renderer* renderer) {
  renderer->registeredWith_ = this;
  renderer->slot_ = renderers_.size();
  renderers_.push_back(renderer);
}

void Graphics::Unregister(Renderer* renderer) {
  if (renderer->registeredWith_ != this) return;
  renderers_[renderer->slot_] = nullptr;
  renderer->registeredWith_ = nullptr;
  nullRenderers_++;
  // A headless run builds frames only for its screenshots: without this the
  // gaps of every bubble and effect ever made would pile up for hours.
  if (nullRenderers_ * 2 > renderers_.size()) Compact();
}

void Graphics::Compact() {
  // Closes the gaps left by unregistered renderers, keeping registration order.
  size_t out = 0;
  for (Renderer* r : renderers_)
    if (r) {
      r->slot_ = out;
      renderers_[out++] = r;
    }
  renderers_.resize(out);
  nullRenderers_ = 0;
}

void Graphics::BuildFrame() {
  if (nullRenderers_ > 0) Compact();
  list_.Clear();
  for (Renderer* r : renderers_) {
    // Destroyed this frame: gone from the screen now, freed after the draw.
    if (r->gameObject().destroyRequested()) continue;
    list_.SetClip(std::nullopt);
    r->Submit(list_);
  }
  for (auto& s : submitters_) {
    list_.SetClip(std::nullopt);
    s.fn(list_);
  }
  list_.SetClip(std::nullopt);
  list_.Sort();
}

void Graphics::DrawFrame() {
  BuildFrame();
  if (backend_) backend_->Render(list_, view_);
  framesDrawn_++;
}

uint64_t Graphics::NextEffectSeed() {
  // splitmix64 of the run's seed and a counter.
  uint64_t z = engine_.random().seed() + 0x9E3779B97F4A7C15ull * (++effectCounter_);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

}  // namespace engine
