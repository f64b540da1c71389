// Untextured triangles filled straight into an ARGB8888 surface.
#pragma once

#include <cstdint>
#include <span>

#include "engine/backend/sdl/sdl_handles.h"
#include "engine/gfx/draw_types.h"

namespace engine::sdl {

// SDL's software renderer fills each blended triangle through a scratch surface of the
// triangle's size and a generic blit: microseconds a triangle even where it covers little, and a
// rounded panel is a hundred triangles. This fills them in place instead. A pixel is covered when
// its centre is inside the triangle; a centre on an edge that two triangles share belongs to
// exactly one of them (exact fixed-point edge tests with a top-left rule), so a translucent fan
// is never blended twice along its seams. Vertex colours (rounded to 8 bits, as SDL's were) are
// interpolated across the triangle and blended source-over; nothing outside `clip` is touched.
// Positions are surface pixels; triangles with a point that is not finite are left out.
void FillTriangles(SDL_Surface* target, const SDL_Rect& clip, std::span<const Vertex> vertices,
                   std::span<const uint32_t> indices);

}  // namespace engine::sdl
