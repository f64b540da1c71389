// Supersampled sprite painting.
#include "game/presentation/sprite_paint.h"

#include <algorithm>

namespace popfall::sprite_paint {

// Paints an image by asking a colour function for a grid of points in each pixel and averaging the
// answers, which smooths the edges. SmoothStep and InPolygon are helpers for soft ramps and for
// shape tests.
engine::Image Render(int width, int height, const Shader& shader, int samples) {
  engine::Image image(width, height);
  const float inv = 1.0f / static_cast<float>(samples * samples);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      float r = 0, g = 0, b = 0, a = 0;
      for (int sy = 0; sy < samples; ++sy)
        for (int sx = 0; sx < samples; ++sx) {
          const float px = (x + (sx + 0.5f) / samples) / width, py = (y + (sy + 0.5f) / samples) / height;
          // Image rows run downwards while v points up, hence the reversed sign.
          const auto c = shader(px * 2 - 1, 1 - py * 2);
          if (!c) continue;
          // Weighted by alpha, so transparent points do not darken an edge. With 3 of 9 points
          // opaque red, r and a are both 3: the pixel is full red at alpha 0.33.
          r += c->r * c->a;
          g += c->g * c->a;
          b += c->b * c->a;
          a += c->a;
        }
      // A pixel with no coverage keeps the image's initial value, and the division by a is
      // avoided.
      if (a <= 0) continue;
      image.Set(x, y, engine::Color{r / a, g / a, b / a, std::min(1.0f, a * inv)});
    }
  return image;
}

// The edges must differ, as their distance is the divisor.
float SmoothStep(float edge0, float edge1, float x) {
  const float t = std::clamp((x - edge0) / (edge1 - edge0), 0.0f, 1.0f);
  return t * t * (3 - 2 * t);
}

// Even-odd test: each edge crossed to the right of the point flips the result. xy holds count
// pairs, and j starts at the last one to close the outline.
bool InPolygon(const float* xy, int count, float x, float y) {
  bool inside = false;
  for (int i = 0, j = count - 1; i < count; j = i++) {
    const float xi = xy[2 * i], yi = xy[2 * i + 1], xj = xy[2 * j], yj = xy[2 * j + 1];
    // The first test holds only if yi and yj differ, so the division after it is never by zero.
    if ((yi > y) != (yj > y) && x < (xj - xi) * (y - yi) / (yj - yi) + xi) inside = !inside;
  }
  return inside;
}

}  // namespace popfall::sprite_paint
