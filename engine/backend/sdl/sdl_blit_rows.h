// Row kernels of the sprite fast path: tinted premultiplied pixels blended over, or copied onto, ARGB8888.
#pragma once

#include <cstdint>

#include "engine/core/math.h"

namespace engine::sdl {

// Multipliers for a premultiplied pixel's channels (colour × tint colour × tint alpha), 65535 = 1.
// Sixteen bits, so a fade or a tint costs no visible precision over a plain 8-bit blend.
struct TintFactors {
  uint16_t b = 65535, g = 65535, r = 65535, a = 65535;
  bool IsWhite() const { return (b & g & r & a) == 65535; }
  bool IsOpaque() const { return a == 65535; }
  static TintFactors From(Color tint);
};

// Rows are worked in steps of this many pixels; a shorter blended row costs about as much as this.
constexpr int BLEND_STEP = 8;

// Source over: dst = src × tint + dst × (1 − src alpha × tint alpha), rounded once at the end.
// Blending a clear pixel leaves dst exactly as it was, and an opaque one gives exactly what
// CopyRow gives, so a caller may widen a row over either.
void BlendRow(uint32_t* dst, const uint32_t* src, int count, TintFactors tint);
// The same where every source pixel is opaque and so is the tint: dst is replaced, never read.
void CopyRow(uint32_t* dst, const uint32_t* src, int count, TintFactors tint);

// One row of a turned sprite: the nearest texel under each pixel centre, walked in 16.16
// fixed point from the first pixel's (u, v), clamped to the image.
struct TexelWalk {
  const uint32_t* texels;
  int width, height;
  int32_t u, v, stepU, stepV;
};
void BlendTurnedRow(uint32_t* dst, int count, TexelWalk walk, TintFactors tint);

}  // namespace engine::sdl
