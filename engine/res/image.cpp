// Pixel access and the anti-aliased painting helpers for generated art.
#include "engine/res/image.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// Colours are floats from 0 to 1 at the interface and bytes in the buffer, with values outside
// that range clamped on the way in. The shape painters turn each pixel's distance from the shape's
// edge into a coverage, scale the colour's alpha by it and blend over what is already there, so
// shapes layer in call order. The gradient overwrites instead, so it belongs before them.
uint8_t ToByte(float v) { return static_cast<uint8_t>(std::lround(Clamp01(v) * 255.0f)); }
}  // namespace

Image::Image(int w, int h, Color fill) : width(std::max(0, w)), height(std::max(0, h)) {
  rgba.resize(size_t(width) * size_t(height) * 4);
  uint8_t px[4] = {ToByte(fill.r), ToByte(fill.g), ToByte(fill.b), ToByte(fill.a)};
  for (size_t i = 0; i < rgba.size(); i += 4) std::copy(px, px + 4, rgba.begin() + static_cast<long>(i));
}

// The coordinates must lie inside the image: unlike Set and Blend, nothing is checked here.
Color Image::Get(int x, int y) const {
  const uint8_t* p = Pixel(x, y);
  return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

void Image::Set(int x, int y, Color c) {
  if (x < 0 || y < 0 || x >= width || y >= height) return;
  uint8_t* p = Pixel(x, y);
  p[0] = ToByte(c.r);
  p[1] = ToByte(c.g);
  p[2] = ToByte(c.b);
  p[3] = ToByte(c.a);
}

void Image::Blend(int x, int y, Color c) {
  if (x < 0 || y < 0 || x >= width || y >= height || c.a <= 0) return;
  Color d = Get(x, y);
  float a = c.a + d.a * (1 - c.a);
  if (a <= 0) return;
  // Colours are stored unpremultiplied, so each is weighted by its alpha and the sum divided by
  // the result's. Half-opaque over half-opaque gives a = 0.75, with weights 2/3 for the new colour
  // and 1/3 for the old.
  auto mix = [&](float s, float t) { return (s * c.a + t * d.a * (1 - c.a)) / a; };
  Set(x, y, {mix(c.r, d.r), mix(c.g, d.g), mix(c.b, d.b), a});
}

namespace paint {

void VerticalGradient(Image& image, Color top, Color bottom) {
  for (int y = 0; y < image.height; ++y) {
    // Dividing by height - 1 makes the last row exactly `bottom`; a single row takes `top` and
    // avoids a division by zero.
    Color c = Color::Lerp(top, bottom, image.height > 1 ? float(y) / float(image.height - 1) : 0.0f);
    for (int x = 0; x < image.width; ++x) image.Set(x, y, c);
  }
}

void Disc(Image& image, Vec2 center, float radius, Color color, float softness) {
  softness = std::max(1.0f, softness);
  int x0 = std::max(0, int(std::floor(center.x - radius - softness)));
  int x1 = std::min(image.width - 1, int(std::ceil(center.x + radius + softness)));
  int y0 = std::max(0, int(std::floor(center.y - radius - softness)));
  int y1 = std::min(image.height - 1, int(std::ceil(center.y + radius + softness)));
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) {
      float d = Vec2::Distance({x + 0.5f, y + 0.5f}, center);
      // Coverage is one half on the radius itself. With radius 10 and softness 2 it is 1 at
      // distance 9, 0.5 at 10 and 0 at 11.
      float cover = Clamp01((radius - d) / softness + 0.5f);
      if (cover > 0) image.Blend(x, y, color.WithAlpha(color.a * cover));
    }
}

void RoundedRect(Image& image, Rect rect, float cornerRadius, Color color, float softness) {
  softness = std::max(1.0f, softness);
  // Corners larger than half the shorter side would make `half` negative; a 40 by 20 rectangle
  // asked for 25 gets 10.
  cornerRadius = std::clamp(cornerRadius, 0.0f, std::min(rect.w, rect.h) * 0.5f);
  int x0 = std::max(0, int(std::floor(rect.x - softness)));
  int x1 = std::min(image.width - 1, int(std::ceil(rect.x + rect.w + softness)));
  int y0 = std::max(0, int(std::floor(rect.y - softness)));
  int y1 = std::min(image.height - 1, int(std::ceil(rect.y + rect.h + softness)));
  Vec2 half{rect.w * 0.5f - cornerRadius, rect.h * 0.5f - cornerRadius};
  Vec2 c = rect.Center();
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) {
      // Signed distance to the rounded box.
      Vec2 q{std::fabs(x + 0.5f - c.x) - half.x, std::fabs(y + 0.5f - c.y) - half.y};
      float outside = Vec2{std::max(q.x, 0.0f), std::max(q.y, 0.0f)}.Length();
      // Negative inside, zero on the edge. For a 40 by 20 rectangle with corners of 5, half is
      // (15, 5); a point 18 right of the centre has q = (3, -5), so d = 3 + 0 - 5 = -2, two pixels
      // inside.
      float d = outside + std::min(std::max(q.x, q.y), 0.0f) - cornerRadius;
      float cover = Clamp01(-d / softness + 0.5f);
      if (cover > 0) image.Blend(x, y, color.WithAlpha(color.a * cover));
    }
}

}  // namespace paint
}  // namespace engine
