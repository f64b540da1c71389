// Resampling into premultiplied sprite copies, and the SSE2 source-over row blend.
#include "engine/backend/sdl/sdl_blit.h"

#include <algorithm>
#include <cmath>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine::sdl {

namespace {

constexpr uint64_t UNUSED_FRAMES = 120;
constexpr size_t MAX_BYTES = size_t(96) << 20;


// Area-averages the source texels under one destination pixel (bilinear when enlarging).
void Sample(const Image& img, float x0, float y0, float x1, float y1, float out[4]) {
  out[0] = out[1] = out[2] = out[3] = 0;
  float fw = x1 - x0, fh = y1 - y0;
  if (fw <= 1.0f && fh <= 1.0f) {
    float cx = (x0 + x1) * 0.5f - 0.5f, cy = (y0 + y1) * 0.5f - 0.5f;
    int ix = int(std::floor(cx)), iy = int(std::floor(cy));
    float tx = cx - float(ix), ty = cy - float(iy);
    for (int dy = 0; dy < 2; ++dy)
      for (int dx = 0; dx < 2; ++dx) {
        float w = (dx ? tx : 1 - tx) * (dy ? ty : 1 - ty);
        const uint8_t* p = img.Pixel(std::clamp(ix + dx, 0, img.width - 1), std::clamp(iy + dy, 0, img.height - 1));
        float a = p[3] * w;
        out[0] += p[0] * a, out[1] += p[1] * a, out[2] += p[2] * a, out[3] += a;
      }
    return;
  }
  int ix0 = std::clamp(int(std::floor(x0)), 0, img.width - 1), ix1 = std::clamp(int(std::ceil(x1)), ix0 + 1, img.width);
  int iy0 = std::clamp(int(std::floor(y0)), 0, img.height - 1), iy1 = std::clamp(int(std::ceil(y1)), iy0 + 1, img.height);
  float total = 0;
  for (int y = iy0; y < iy1; ++y) {
    float wy = std::min(y1, float(y + 1)) - std::max(y0, float(y));
    for (int x = ix0; x < ix1; ++x) {
      float w = std::max(0.0f, std::min(x1, float(x + 1)) - std::max(x0, float(x))) * std::max(0.0f, wy);
      const uint8_t* p = img.Pixel(x, y);
      float a = p[3] * w;
      out[0] += p[0] * a, out[1] += p[1] * a, out[2] += p[2] * a, out[3] += a;
      total += w;
    }
  }
  if (total > 0)
    for (int i = 0; i < 4; ++i) out[i] /= total;
}

}  // namespace

size_t SpriteBlitter::KeyHash::operator()(const Key& k) const {
  size_t h = std::hash<uint64_t>{}((uint64_t(k.texture) << 32) ^ k.version);
  auto mix = [&h](uint64_t v) { h ^= std::hash<uint64_t>{}(v) + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2); };
  mix((uint64_t(uint32_t(k.w)) << 32) | uint32_t(k.h));
  mix(std::hash<float>{}(k.u0) ^ (std::hash<float>{}(k.v0) << 1));
  mix(std::hash<float>{}(k.u1) ^ (std::hash<float>{}(k.v1) << 1));
  return h;
}

const SpriteBlitter::Scaled* SpriteBlitter::Get(const Key& key, const Image& image) {
  auto it = cache_.find(key);
  if (it == cache_.end()) {
    Scaled s;
    s.w = key.w;
    s.h = key.h;
    s.pixels.resize(size_t(s.w) * size_t(s.h));
    s.spanBegin.assign(size_t(s.h), 0);
    s.spanEnd.assign(size_t(s.h), 0);
    // Texel coordinates of the sub-rectangle; u1 < u0 (or v) flips it.
    float sx0 = key.u0 * float(image.width), sx1 = key.u1 * float(image.width);
    float sy0 = key.v0 * float(image.height), sy1 = key.v1 * float(image.height);
    float stepX = (sx1 - sx0) / float(s.w), stepY = (sy1 - sy0) / float(s.h);
    for (int y = 0; y < s.h; ++y) {
      int first = s.w, last = 0;
      float ya = sy0 + stepY * float(y), yb = ya + stepY;
      for (int x = 0; x < s.w; ++x) {
        float xa = sx0 + stepX * float(x), xb = xa + stepX;
        float c[4];
        Sample(image, std::min(xa, xb), std::min(ya, yb), std::max(xa, xb), std::max(ya, yb), c);
        // c holds alpha-weighted colour (0..255²) and alpha (0..255): premultiply.
        uint32_t A = uint32_t(std::clamp(c[3], 0.0f, 255.0f) + 0.5f);
        uint32_t R = uint32_t(std::clamp(c[0] / 255, 0.0f, float(A)) + 0.5f);
        uint32_t G = uint32_t(std::clamp(c[1] / 255, 0.0f, float(A)) + 0.5f);
        uint32_t B = uint32_t(std::clamp(c[2] / 255, 0.0f, float(A)) + 0.5f);
        R = std::min(R, A), G = std::min(G, A), B = std::min(B, A);
        s.pixels[size_t(y) * size_t(s.w) + size_t(x)] = A << 24 | R << 16 | G << 8 | B;
        if (A) first = std::min(first, x), last = x + 1;
      }
      s.spanBegin[size_t(y)] = uint16_t(first < last ? first : 0);
      s.spanEnd[size_t(y)] = uint16_t(first < last ? last : 0);
    }
    bytes_ += s.pixels.size() * 4;
    it = cache_.emplace(key, std::move(s)).first;
  }
  it->second.lastUsed = frame_;
  return &it->second;
}

const SpriteBlitter::Scaled* SpriteBlitter::Prepare(const SpriteDraw& sprite, int w, int h, bool flipX, bool flipY) {
  const Image* image = resources_.GetImage(sprite.texture);
  if (!image || w <= 0 || h <= 0 || w > 8192 || h > 8192) return nullptr;
  float u0 = sprite.uv.x, u1 = sprite.uv.x + sprite.uv.w, v0 = sprite.uv.y, v1 = sprite.uv.y + sprite.uv.h;
  if (flipX) std::swap(u0, u1);
  if (flipY) std::swap(v0, v1);
  return Get({sprite.texture, resources_.Version(sprite.texture), w, h, u0, v0, u1, v1}, *image);
}

bool SpriteBlitter::DrawRotated(SDL_Surface* target, const SDL_Rect& clip, const SpriteDraw& sprite, Vec2 center,
                                Vec2 size, float radians) {
  TintFactors tint = TintFactors::From(sprite.tint);
  int w = int(std::lround(size.x)), h = int(std::lround(size.y));
  if (w <= 0 || h <= 0) return true;
  const Scaled* s = Prepare(sprite, w, h, sprite.flipX, sprite.flipY);
  if (!s) return false;
  if (tint.a == 0) return true;
  float c = std::cos(radians), sn = std::sin(radians);
  // Bounding box of the turned rectangle, clipped.
  float ex = 0.5f * (std::fabs(c) * float(w) + std::fabs(sn) * float(h));
  float ey = 0.5f * (std::fabs(sn) * float(w) + std::fabs(c) * float(h));
  SDL_Rect box{int(std::floor(center.x - ex)), int(std::floor(center.y - ey)), 0, 0};
  box.w = int(std::ceil(center.x + ex)) - box.x;
  box.h = int(std::ceil(center.y + ey)) - box.y;
  SDL_Rect area;
  if (!SDL_IntersectRect(&box, &clip, &area)) return true;
  // Texel (u, v) of a pixel centre: the inverse turn, linear along a row.
  float du = c, dv = -sn;
  for (int y = area.y; y < area.y + area.h; ++y) {
    float dy = float(y) + 0.5f - center.y;
    float dx0 = float(area.x) + 0.5f - center.x;
    float u0 = c * dx0 + sn * dy + float(w) * 0.5f;
    float v0 = -sn * dx0 + c * dy + float(h) * 0.5f;
    // The columns where 0 <= u < w and 0 <= v < h.
    float lo = 0, hi = float(area.w);
    auto limit = [&](float start, float step, float max) {
      if (std::fabs(step) < 1e-6f) {
        if (start < 0 || start >= max) hi = lo;
        return;
      }
      float a = (0 - start) / step, b = (max - start) / step;
      if (a > b) std::swap(a, b);
      lo = std::max(lo, a);
      hi = std::min(hi, b);
    };
    limit(u0, du, float(w));
    limit(v0, dv, float(h));
    int first = std::max(0, int(std::ceil(lo - 1e-4f))), last = std::min(area.w, int(std::floor(hi + 1e-4f)));
    if (first >= last) continue;
    row_.resize(size_t(last - first));
    for (int i = first; i < last; ++i) {
      int u = std::clamp(int(u0 + du * float(i)), 0, w - 1), v = std::clamp(int(v0 + dv * float(i)), 0, h - 1);
      row_[size_t(i - first)] = s->pixels[size_t(v) * size_t(w) + size_t(u)];
    }
    auto* dst = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(target->pixels) + y * target->pitch) + area.x + first;
    BlendRow(dst, row_.data(), last - first, tint);
  }
  return true;
}

bool SpriteBlitter::Draw(SDL_Surface* target, const SDL_Rect& clip, const SpriteDraw& sprite, SDL_Rect dest) {
  TintFactors tint = TintFactors::From(sprite.tint);
  const Scaled* s = Prepare(sprite, dest.w, dest.h, sprite.flipX, sprite.flipY);
  if (!s) return false;
  if (tint.a == 0) return true;  // fully transparent: nothing to do
  SDL_Rect area;
  if (!SDL_IntersectRect(&dest, &clip, &area)) return true;
  for (int y = area.y; y < area.y + area.h; ++y) {
    int row = y - dest.y;
    int begin = std::max(area.x, dest.x + s->spanBegin[size_t(row)]);
    int end = std::min(area.x + area.w, dest.x + s->spanEnd[size_t(row)]);
    if (begin >= end) continue;
    auto* dst = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(target->pixels) + y * target->pitch) + begin;
    BlendRow(dst, &s->pixels[size_t(row) * size_t(s->w) + size_t(begin - dest.x)], end - begin, tint);
  }
  return true;
}

void SpriteBlitter::EndFrame() {
  frame_++;
  if (frame_ % 30 != 0 && bytes_ < MAX_BYTES) return;
  for (auto it = cache_.begin(); it != cache_.end();) {
    if (frame_ - it->second.lastUsed > UNUSED_FRAMES || bytes_ > MAX_BYTES) {
      bytes_ -= it->second.pixels.size() * 4;
      it = cache_.erase(it);
    } else {
      ++it;
    }
  }
}

TintFactors TintFactors::From(Color c) {
  auto f = [](float v) { return uint16_t(std::lround(Clamp01(v) * 256.0f)); };
  float a = Clamp01(c.a);
  return {f(c.b * a), f(c.g * a), f(c.r * a), f(a)};
}

namespace {
inline uint32_t BlendPixel(uint32_t d, uint32_t s, TintFactors k) {
  if (!k.IsWhite()) {
    auto mul = [&](int shift, uint32_t f) { return ((((s >> shift) & 0xff) * f) >> 8) << shift; };
    s = mul(24, k.a) | mul(16, k.r) | mul(8, k.g) | mul(0, k.b);
  }
  uint32_t inv = 255 - (s >> 24);
  if (inv == 0) return s;
  auto ch = [&](int shift) {
    uint32_t t = ((d >> shift) & 0xff) * inv + 128;
    return (((t + (t >> 8)) >> 8) + ((s >> shift) & 0xff)) << shift;
  };
  return ch(24) | ch(16) | ch(8) | ch(0);
}
}  // namespace

void BlendRow(uint32_t* dst, const uint32_t* src, int count, TintFactors k) {
  int i = 0;
#if defined(__SSE2__)
  const __m128i zero = _mm_setzero_si128();
  const __m128i ones = _mm_set1_epi16(255);
  const __m128i half = _mm_set1_epi16(128);
  const __m128i alphaMask = _mm_set1_epi32(int(0xff000000u));
  const bool white = k.IsWhite();
  const bool opaqueTint = k.a == 256;
  // Lanes are B, G, R, A for each of two pixels.
  const __m128i tint = _mm_set_epi16(short(k.a), short(k.r), short(k.g), short(k.b), short(k.a), short(k.r),
                                     short(k.g), short(k.b));
  for (; i + 4 <= count; i += 4) {
    __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
    __m128i a = _mm_and_si128(s, alphaMask);
    if (_mm_movemask_epi8(_mm_cmpeq_epi32(a, zero)) == 0xffff) continue;  // all clear
    if (opaqueTint && _mm_movemask_epi8(_mm_cmpeq_epi32(a, alphaMask)) == 0xffff) {
      // The inside of a shape covers what is below: a copy, coloured when tinted.
      if (!white) {
        __m128i lo = _mm_srli_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(s, zero), tint), 8);
        __m128i hi = _mm_srli_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(s, zero), tint), 8);
        s = _mm_or_si128(_mm_packus_epi16(lo, hi), alphaMask);
      }
      _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), s);
      continue;
    }
    __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + i));
    auto blend = [&](__m128i s16, __m128i d16) {
      if (!white) s16 = _mm_srli_epi16(_mm_mullo_epi16(s16, tint), 8);
      __m128i alpha = _mm_shufflehi_epi16(_mm_shufflelo_epi16(s16, 0xff), 0xff);
      __m128i t = _mm_add_epi16(_mm_mullo_epi16(d16, _mm_sub_epi16(ones, alpha)), half);
      t = _mm_srli_epi16(_mm_add_epi16(t, _mm_srli_epi16(t, 8)), 8);
      return _mm_add_epi16(t, s16);
    };
    __m128i lo = blend(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(d, zero));
    __m128i hi = blend(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(d, zero));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), _mm_packus_epi16(lo, hi));
  }
#endif
  for (; i < count; ++i) dst[i] = BlendPixel(dst[i], src[i], k);
}

}  // namespace engine::sdl
