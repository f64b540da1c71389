// Supersampled painting of generated sprites from a per-point colour function.
#pragma once

#include <functional>
#include <optional>

#include "engine/res/image.h"

namespace popfall::sprite_paint {

// Called with u, v in [-1, 1] (v up) for several points per pixel; nothing means
// transparent there. The pixel gets the coverage-weighted mean.
using Shader = std::function<std::optional<engine::Color>(float u, float v)>;
engine::Image Render(int width, int height, const Shader& shader, int samples = 3);

float SmoothStep(float edge0, float edge1, float x);
bool InPolygon(const float* xy, int count, float x, float y);

}  // namespace popfall::sprite_paint
