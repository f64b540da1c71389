// RAII owners for SDL objects (internal to the SDL backend).
#pragma once

#include <memory>

#include <SDL.h>

namespace engine::sdl {

// One deleter type serves all four owners, since overload resolution picks the matching SDL call
// from the pointer's type, and unique_ptr skips that call when the owner is empty.
struct Deleter {
  void operator()(SDL_Window* p) const { SDL_DestroyWindow(p); }
  void operator()(SDL_Renderer* p) const { SDL_DestroyRenderer(p); }
  void operator()(SDL_Texture* p) const { SDL_DestroyTexture(p); }
  void operator()(SDL_Surface* p) const { SDL_FreeSurface(p); }
};

using WindowPtr = std::unique_ptr<SDL_Window, Deleter>;
using RendererPtr = std::unique_ptr<SDL_Renderer, Deleter>;
using TexturePtr = std::unique_ptr<SDL_Texture, Deleter>;
using SurfacePtr = std::unique_ptr<SDL_Surface, Deleter>;

}  // namespace engine::sdl
