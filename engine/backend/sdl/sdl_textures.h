// Uploads resource images to renderer textures on first use, with smaller levels for minification.
#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/backend/sdl/sdl_handles.h"
#include "engine/res/resources.h"

namespace engine::sdl {

class TextureCache {
 public:
  TextureCache(SDL_Renderer* renderer, const Resources& resources) : renderer_(renderer), resources_(resources) {}

  // The level closest above `texelsWide` (the whole texture's width as drawn), or null when the
  // texture is gone. Re-uploads when the image's version changed.
  SDL_Texture* Get(TextureId id, Vec2 texelsWide);
  // Drops uploads whose resource was released.
  void Prune();
  void Clear() { entries_.clear(); }
  size_t CachedBytes() const;

 private:
  struct Entry {
    uint32_t version = 0;
    std::vector<TexturePtr> levels;  // full size, then halves
    std::vector<int> widths;
  };
  bool Upload(Entry& entry, const Image& image);

  SDL_Renderer* renderer_;
  const Resources& resources_;
  std::unordered_map<TextureId, Entry> entries_;
};

// Converts an RGBA image into a renderer texture (ARGB8888, alpha blended).
TexturePtr MakeTexture(SDL_Renderer* renderer, const Image& image);

}  // namespace engine::sdl
