// Fast path for textured sprites: copies resampled to their drawn size, blended straight into the surface.
#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/backend/sdl/sdl_handles.h"
#include "engine/gfx/draw_types.h"
#include "engine/res/resources.h"

namespace engine::sdl {

// SDL's software renderer scales and tints with generic per-pixel loops; a game
// frame of hundreds of bubbles needs better. An upright sprite is resampled
// once to the pixel size it is drawn at, with premultiplied alpha, and split
// per row into runs: clear ends are skipped, opaque insides are copied without
// reading what is below, and only the soft edges are blended. Every frame only
// tints and blends, so fades and colour changes reuse the same copy.
class SpriteBlitter {
 public:
  explicit SpriteBlitter(const Resources& resources) : resources_(resources) {}

  // Draws the sprite into dest (surface pixels, rounded to whole pixels) inside clip.
  // False when it cannot (no pixels): the caller draws nothing.
  bool Draw(SDL_Surface* target, const SDL_Rect& clip, const SpriteDraw& sprite, SDL_Rect dest);
  // A turned sprite: centre and size in surface pixels; `radians` turns clockwise on screen.
  // Sampled from the same upright copy (nearest texel; its edges are already smooth).
  bool DrawRotated(SDL_Surface* target, const SDL_Rect& clip, const SpriteDraw& sprite, Vec2 center, Vec2 size,
                   float radians);
  // Frees copies not drawn for a while; call once per drawn frame.
  void EndFrame();
  size_t CachedBytes() const { return bytes_; }

 private:
  struct Key {
    TextureId texture;
    uint32_t version;
    int w, h;
    float u0, v0, u1, v1;
    bool operator==(const Key&) const = default;
  };
  struct KeyHash {
    size_t operator()(const Key& k) const;
  };
  // Columns [begin, end) of one row; opaque runs hold only alpha 255.
  struct Run {
    uint16_t begin, end;
    bool opaque;
  };
  struct Scaled {
    int w = 0, h = 0;
    std::vector<uint32_t> pixels;  // premultiplied ARGB
    std::vector<Run> runs;  // row by row, left to right
    std::vector<uint32_t> firstRun;  // per row, and one past the last: its runs in `runs`
    uint64_t lastUsed = 0;
  };
  const Scaled* Get(const Key& key, const Image& image);
  const Scaled* Prepare(const SpriteDraw& sprite, int w, int h, bool flipX, bool flipY);

  const Resources& resources_;
  std::unordered_map<Key, Scaled, KeyHash> cache_;
  size_t bytes_ = 0;
  uint64_t frame_ = 0;
};

}  // namespace engine::sdl
