// RGBA pixel buffers the game generates or loads, and the ids draw items use.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/math.h"

namespace engine {

// 0 is "no texture"; ids are never reused, so a stale id reads as missing.
using TextureId = uint32_t;
constexpr TextureId NO_TEXTURE = 0;

// Straight (not premultiplied) alpha, rows top to bottom, 4 bytes a pixel R,G,B,A.
struct Image {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;

  Image() = default;
  Image(int w, int h, Color fill = Color::Clear());

  bool Valid() const { return width > 0 && height > 0 && rgba.size() == size_t(width) * size_t(height) * 4; }
  uint8_t* Pixel(int x, int y) { return &rgba[(size_t(y) * size_t(width) + size_t(x)) * 4]; }
  const uint8_t* Pixel(int x, int y) const { return &rgba[(size_t(y) * size_t(width) + size_t(x)) * 4]; }
  Color Get(int x, int y) const;
  void Set(int x, int y, Color c);
  // Source-over blend of c onto the pixel; out-of-range coordinates are ignored.
  void Blend(int x, int y, Color c);
};

// Small painting helpers for code-generated art: everything anti-aliased over
// about one pixel, so generated shapes look smooth when scaled down.
namespace paint {
void VerticalGradient(Image& image, Color top, Color bottom);
// A filled disc whose edge fades over `softness` pixels (>= 1).
void Disc(Image& image, Vec2 center, float radius, Color color, float softness = 1.0f);
// A rounded rectangle with an anti-aliased edge.
void RoundedRect(Image& image, Rect rect, float cornerRadius, Color color, float softness = 1.0f);
}  // namespace paint

}  // namespace engine
