// The row blend and copy of the sprite fast path: AVX2 or SSE2 several pixels at a time, the same sums one by one.
#include "engine/backend/sdl/sdl_blit_rows.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define POPFALL_BLIT_X86 1
#endif

namespace engine::sdl {

TintFactors TintFactors::From(Color c) {
  auto f = [](float v) { return uint16_t(std::lround(Clamp01(v) * 65535.0f)); };
  float a = Clamp01(c.a);
  return {f(c.b * a), f(c.g * a), f(c.r * a), f(a)};
}

namespace {

// Every kernel below computes, per channel, with eight fraction bits until one final rounding:
//   s = src × tint (8.8), below = 1 − src alpha × tint alpha (0.16), out = round(s + dst × below).
// A premultiplied channel never exceeds its alpha, so the sum stays below 65536, and over an
// opaque surface the alpha channel comes out 255.
inline uint32_t Below(uint32_t alpha, TintFactors k) {
  uint32_t a = alpha * 257;
  return 65535 - (k.IsOpaque() ? a : (a * k.a) >> 16);
}

inline uint32_t BlendPixel(uint32_t d, uint32_t s, TintFactors k, bool white) {
  uint32_t below = Below(s >> 24, k);
  auto ch = [&](int shift, uint32_t f) {
    uint32_t v = ((s >> shift) & 0xff) << 8;
    if (!white) v = (v * f) >> 16;
    uint32_t t = (v + (((((d >> shift) & 0xff) << 8) * below) >> 16) + 128) >> 8;
    return std::min(t, 255u) << shift;
  };
  return ch(24, k.a) | ch(16, k.r) | ch(8, k.g) | ch(0, k.b);
}

inline uint32_t CopyPixel(uint32_t s, TintFactors k) {
  auto ch = [&](int shift, uint32_t f) { return (((((s >> shift) & 0xff) << 8) * f >> 16) + 128) >> 8 << shift; };
  return 0xff000000u | ch(16, k.r) | ch(8, k.g) | ch(0, k.b);
}

inline uint32_t TexelAt(const TexelWalk& w, int i) {
  int u = std::clamp((w.u + w.stepU * i) >> 16, 0, w.width - 1), v = std::clamp((w.v + w.stepV * i) >> 16, 0, w.height - 1);
  return w.texels[size_t(v) * size_t(w.width) + size_t(u)];
}

using RowFn = void (*)(uint32_t*, const uint32_t*, int, TintFactors);

// Without a gather the texels are fetched into a small buffer and blended from there.
void BlendTurnedBuffered(uint32_t* dst, int count, TexelWalk w, TintFactors k, RowFn blend) {
  constexpr int CHUNK = 64;
  uint32_t texels[CHUNK];
  for (int start = 0; start < count; start += CHUNK) {
    int n = std::min(CHUNK, count - start);
    for (int i = 0; i < n; ++i) texels[i] = TexelAt(w, start + i);
    blend(dst + start, texels, n, k);
  }
}

#if defined(POPFALL_BLIT_X86)
// Four pixels per step. Unpacking a byte into the high half of a 16-bit lane gives it the
// eight fraction bits directly; unpacking it with itself gives byte × 257, the 0.16 form.
struct Sse2 {
  static constexpr int WIDTH = 4;
  __m128i zero = _mm_setzero_si128(), round = _mm_set1_epi16(128), tint, tintAlpha;
  bool white, opaque;

  explicit Sse2(TintFactors k)
      : tint(_mm_set_epi16(short(k.a), short(k.r), short(k.g), short(k.b), short(k.a), short(k.r), short(k.g),
                           short(k.b))),
        tintAlpha(_mm_set1_epi16(short(k.a))),
        white(k.IsWhite()),
        opaque(k.IsOpaque()) {}

  __m128i Load(const uint32_t* p) const { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); }
  void Store(uint32_t* p, __m128i v) const { _mm_storeu_si128(reinterpret_cast<__m128i*>(p), v); }
  __m128i Tinted(__m128i s8) const { return white ? s8 : _mm_mulhi_epu16(s8, tint); }
  // Two pixels: src and dst with fraction bits, src's bytes doubled for its alpha.
  __m128i Half(__m128i s8, __m128i d8, __m128i s257) const {
    __m128i a = _mm_shufflehi_epi16(_mm_shufflelo_epi16(s257, 0xff), 0xff);
    if (!opaque) a = _mm_mulhi_epu16(a, tintAlpha);
    __m128i below = _mm_mulhi_epu16(d8, _mm_xor_si128(a, _mm_set1_epi16(-1)));
    return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(Tinted(s8), below), round), 8);
  }
  __m128i Blend(__m128i s, __m128i d) const {
    return _mm_packus_epi16(
        Half(_mm_unpacklo_epi8(zero, s), _mm_unpacklo_epi8(zero, d), _mm_unpacklo_epi8(s, s)),
        Half(_mm_unpackhi_epi8(zero, s), _mm_unpackhi_epi8(zero, d), _mm_unpackhi_epi8(s, s)));
  }
  __m128i Rounded(__m128i s8) const { return _mm_srli_epi16(_mm_add_epi16(Tinted(s8), round), 8); }
  __m128i Copy(__m128i s) const {
    __m128i c = _mm_packus_epi16(Rounded(_mm_unpacklo_epi8(zero, s)), Rounded(_mm_unpackhi_epi8(zero, s)));
    return _mm_or_si128(c, _mm_set1_epi32(int(0xff000000u)));
  }
};

// Eight pixels per step, the same sums; the alpha spreads over its pixel's lanes in one shuffle.
struct Avx2 {
  static constexpr int WIDTH = 8;
  __m256i zero = _mm256_setzero_si256(), round = _mm256_set1_epi16(128), tint, tintAlpha;
  __m256i alphaLo = _mm256_setr_epi8(3, 3, 3, 3, 3, 3, 3, 3, 7, 7, 7, 7, 7, 7, 7, 7, 3, 3, 3, 3, 3, 3, 3, 3, 7, 7,
                                     7, 7, 7, 7, 7, 7);
  __m256i alphaHi = _mm256_add_epi8(alphaLo, _mm256_set1_epi8(8));
  bool white, opaque;

  __attribute__((target("avx2"))) explicit Avx2(TintFactors k)
      : tint(_mm256_set_epi16(short(k.a), short(k.r), short(k.g), short(k.b), short(k.a), short(k.r), short(k.g),
                              short(k.b), short(k.a), short(k.r), short(k.g), short(k.b), short(k.a), short(k.r),
                              short(k.g), short(k.b))),
        tintAlpha(_mm256_set1_epi16(short(k.a))),
        white(k.IsWhite()),
        opaque(k.IsOpaque()) {}

  __attribute__((target("avx2"))) __m256i Load(const uint32_t* p) const {
    return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
  }
  __attribute__((target("avx2"))) void Store(uint32_t* p, __m256i v) const {
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(p), v);
  }
  __attribute__((target("avx2"))) __m256i Tinted(__m256i s8) const {
    return white ? s8 : _mm256_mulhi_epu16(s8, tint);
  }
  __attribute__((target("avx2"))) __m256i Half(__m256i s8, __m256i d8, __m256i a) const {
    if (!opaque) a = _mm256_mulhi_epu16(a, tintAlpha);
    __m256i below = _mm256_mulhi_epu16(d8, _mm256_xor_si256(a, _mm256_set1_epi16(-1)));
    return _mm256_srli_epi16(_mm256_add_epi16(_mm256_add_epi16(Tinted(s8), below), round), 8);
  }
  __attribute__((target("avx2"))) __m256i Blend(__m256i s, __m256i d) const {
    return _mm256_packus_epi16(
        Half(_mm256_unpacklo_epi8(zero, s), _mm256_unpacklo_epi8(zero, d), _mm256_shuffle_epi8(s, alphaLo)),
        Half(_mm256_unpackhi_epi8(zero, s), _mm256_unpackhi_epi8(zero, d), _mm256_shuffle_epi8(s, alphaHi)));
  }
  __attribute__((target("avx2"))) __m256i Rounded(__m256i s8) const {
    return _mm256_srli_epi16(_mm256_add_epi16(Tinted(s8), round), 8);
  }
  __attribute__((target("avx2"))) __m256i Copy(__m256i s) const {
    __m256i c = _mm256_packus_epi16(Rounded(_mm256_unpacklo_epi8(zero, s)), Rounded(_mm256_unpackhi_epi8(zero, s)));
    return _mm256_or_si256(c, _mm256_set1_epi32(int(0xff000000u)));
  }
};

// The loops, once per instruction set (each must be compiled for its own); the last few
// pixels go one by one.
void BlendSse2(uint32_t* dst, const uint32_t* src, int count, TintFactors k) {
  const Sse2 op(k);
  int i = 0;
  for (; i + Sse2::WIDTH <= count; i += Sse2::WIDTH) op.Store(dst + i, op.Blend(op.Load(src + i), op.Load(dst + i)));
  for (; i < count; ++i) dst[i] = BlendPixel(dst[i], src[i], k, op.white);
}
void CopySse2(uint32_t* dst, const uint32_t* src, int count, TintFactors k) {
  const Sse2 op(k);
  int i = 0;
  for (; i + Sse2::WIDTH <= count; i += Sse2::WIDTH) op.Store(dst + i, op.Copy(op.Load(src + i)));
  for (; i < count; ++i) dst[i] = CopyPixel(src[i], k);
}
// A row of at least eight ends with one step over its last eight pixels, worked out from what
// was there before, so it may overlap the step before it.
__attribute__((target("avx2"))) void BlendAvx2(uint32_t* dst, const uint32_t* src, int count, TintFactors k) {
  const Avx2 op(k);
  if (count < Avx2::WIDTH) {
    for (int i = 0; i < count; ++i) dst[i] = BlendPixel(dst[i], src[i], k, op.white);
    return;
  }
  const int last = count - Avx2::WIDTH;
  const __m256i end = op.Blend(op.Load(src + last), op.Load(dst + last));
  for (int i = 0; i < last; i += Avx2::WIDTH) op.Store(dst + i, op.Blend(op.Load(src + i), op.Load(dst + i)));
  op.Store(dst + last, end);
}
__attribute__((target("avx2"))) void CopyAvx2(uint32_t* dst, const uint32_t* src, int count, TintFactors k) {
  const Avx2 op(k);
  if (count < Avx2::WIDTH) {
    for (int i = 0; i < count; ++i) dst[i] = CopyPixel(src[i], k);
    return;
  }
  const int last = count - Avx2::WIDTH;
  for (int i = 0; i < last; i += Avx2::WIDTH) op.Store(dst + i, op.Copy(op.Load(src + i)));
  op.Store(dst + last, op.Copy(op.Load(src + last)));
}

// Texel coordinates of eight pixels from `first` on, clamped to [0, size).
__attribute__((target("avx2"))) __m256i TexelCoords(int32_t start, int32_t step, int size, int first) {
  const __m256i lane = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
  __m256i c = _mm256_add_epi32(_mm256_set1_epi32(start + step * first), _mm256_mullo_epi32(lane, _mm256_set1_epi32(step)));
  return _mm256_min_epi32(_mm256_max_epi32(_mm256_srai_epi32(c, 16), _mm256_setzero_si256()), _mm256_set1_epi32(size - 1));
}

__attribute__((target("avx2"))) __m256i GatherTexels(const TexelWalk& w, int first) {
  __m256i index = _mm256_add_epi32(_mm256_mullo_epi32(TexelCoords(w.v, w.stepV, w.height, first), _mm256_set1_epi32(w.width)),
                                   TexelCoords(w.u, w.stepU, w.width, first));
  return _mm256_i32gather_epi32(reinterpret_cast<const int*>(w.texels), index, 4);
}

__attribute__((target("avx2"))) void BlendTurnedAvx2(uint32_t* dst, int count, TexelWalk w, TintFactors k) {
  const Avx2 op(k);
  if (count < Avx2::WIDTH) {
    for (int i = 0; i < count; ++i) dst[i] = BlendPixel(dst[i], TexelAt(w, i), k, op.white);
    return;
  }
  const int last = count - Avx2::WIDTH;
  const __m256i end = op.Blend(GatherTexels(w, last), op.Load(dst + last));
  for (int i = 0; i < last; i += Avx2::WIDTH) op.Store(dst + i, op.Blend(GatherTexels(w, i), op.Load(dst + i)));
  op.Store(dst + last, end);
}

// Chosen once from what this processor has; every build still runs on plain x86-64.
const bool HAS_AVX2 = __builtin_cpu_supports("avx2");
const RowFn BLEND = HAS_AVX2 ? BlendAvx2 : BlendSse2;
const RowFn COPY = HAS_AVX2 ? CopyAvx2 : CopySse2;

void BlendTurned(uint32_t* dst, int count, TexelWalk w, TintFactors k) {
  if (HAS_AVX2)
    BlendTurnedAvx2(dst, count, w, k);
  else
    BlendTurnedBuffered(dst, count, w, k, BlendSse2);
}
#else
void BlendScalar(uint32_t* dst, const uint32_t* src, int count, TintFactors k) {
  const bool white = k.IsWhite();
  for (int i = 0; i < count; ++i) dst[i] = BlendPixel(dst[i], src[i], k, white);
}
void CopyScalar(uint32_t* dst, const uint32_t* src, int count, TintFactors k) {
  for (int i = 0; i < count; ++i) dst[i] = CopyPixel(src[i], k);
}
const RowFn BLEND = BlendScalar;
const RowFn COPY = CopyScalar;

void BlendTurned(uint32_t* dst, int count, TexelWalk w, TintFactors k) {
  BlendTurnedBuffered(dst, count, w, k, BlendScalar);
}
#endif

}  // namespace

void BlendRow(uint32_t* dst, const uint32_t* src, int count, TintFactors k) { BLEND(dst, src, count, k); }

void CopyRow(uint32_t* dst, const uint32_t* src, int count, TintFactors k) {
  if (k.IsWhite()) {
    std::memcpy(dst, src, size_t(count) * sizeof(uint32_t));
    return;
  }
  COPY(dst, src, count, k);
}

void BlendTurnedRow(uint32_t* dst, int count, TexelWalk walk, TintFactors k) { BlendTurned(dst, count, walk, k); }

}  // namespace engine::sdl
