// How a painted surface reaches the window: a texture on an accelerated renderer, or the window's framebuffer.
#pragma once

#include <memory>
#include <span>
#include <string>

#include "engine/backend/sdl/sdl_handles.h"
#include "engine/gfx/pixel_rect.h"

namespace engine::sdl {

class Presenter {
 public:
  virtual ~Presenter() = default;
  // The painted surface is now w × h: make again whatever keeps a copy of it.
  virtual bool Resize(int w, int h, std::string& error) = 0;
  // Shows `frame` scaled to the window; only `damage` changed since the last call, unless it is empty.
  virtual void Present(SDL_Surface* frame, std::span<const PixelRect> damage, bool smooth) = 0;
  // Present waits for the display's refresh, which paces the loop by itself.
  virtual bool vsync() const = 0;
  virtual const char* name() const = 0;
};

// Nothing, with the reason in `error`, when the window has no such renderer.
std::unique_ptr<Presenter> MakeTexturePresenter(SDL_Window* window, std::string& error);
// Copies into the window's own surface (framebuffer acceleration must be off before the first call).
std::unique_ptr<Presenter> MakeFramebufferPresenter(SDL_Window* window, std::string& error);

}  // namespace engine::sdl
