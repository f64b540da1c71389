// Renderer registration with the engine's graphics while enabled.
#include "engine/gfx/renderer.h"

#include "engine/engine.h"
#include "engine/gfx/graphics.h"

namespace engine {

Renderer::~Renderer() {
  if (registeredWith_) registeredWith_->Unregister(this);
}

Graphics& Renderer::graphics() const { return Graphics::Of(engine()); }

void Renderer::OnEnable() {
  if (!registeredWith_) graphics().Register(this);
}

void Renderer::OnDisable() {
  if (registeredWith_) registeredWith_->Unregister(this);
}

}  // namespace engine
