// Resampling into premultiplied sprite copies split into row runs, and drawing them upright or turned.
#include "engine/backend/sdl/sdl_blit.h"

#include <algorithm>
#include <cmath>

#include "engine/backend/sdl/sdl_blit_rows.h"

namespace engine::sdl {

namespace {

constexpr uint64_t UNUSED_FRAMES = 120;
constexpr size_t MAX_BYTES = size_t(96) << 20;
// Opaque stretches shorter than this blend with their neighbours, and clear gaps shorter
// than this are blended through: a run costs a call, a few pixels cost less.
constexpr int MIN_OPAQUE_RUN = 8;
constexpr int MIN_CLEAR_GAP = 8;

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

enum class Cover : uint8_t { Clear, Partial, Opaque };

Cover CoverOf(uint32_t pixel) {
  uint32_t a = pixel >> 24;
  return a == 0 ? Cover::Clear : a == 255 ? Cover::Opaque : Cover::Partial;
}

// A soft edge is a few pixels wide, too short for a whole blend step: each blended run grows to
// a full step over its clear or opaque neighbours (see BlendRow), taking pixels from an opaque
// run beside it and dropping that run if nothing is left of it.
template <class Run>
void WidenBlendRuns(std::vector<Run>& runs, size_t first, int w) {
  const int step = std::min(BLEND_STEP, w);
  for (size_t i = first; i < runs.size(); ++i) {
    Run& r = runs[i];
    if (r.opaque || r.end - r.begin >= step) continue;
    int grow = step - (r.end - r.begin);
    int right = std::min(grow, w - r.end);
    r.end = uint16_t(r.end + right);
    r.begin = uint16_t(r.begin - (grow - right));
    // What it now covers of its neighbours: opaque runs shrink, blended ones it overlaps merge.
    for (size_t j = first; j < runs.size(); ++j) {
      if (j == i) continue;
      Run& o = runs[j];
      if (o.end <= r.begin || o.begin >= r.end) continue;
      if (o.opaque) {
        if (o.begin >= r.begin) o.begin = std::min(o.end, r.end);
        if (o.end <= r.end) o.end = std::max(o.begin, r.begin);
      }
    }
  }
  // Drop emptied opaque runs, then merge blended runs that now touch or overlap.
  size_t out = first;
  for (size_t i = first; i < runs.size(); ++i) {
    Run r = runs[i];
    if (r.begin >= r.end) continue;
    if (out > first && !r.opaque && !runs[out - 1].opaque && runs[out - 1].end >= r.begin) {
      runs[out - 1].end = std::max(runs[out - 1].end, r.end);
      continue;
    }
    runs[out++] = r;
  }
  runs.resize(out);
}

// Appends the runs of one row: stretches of equal cover, with short opaque stretches and
// short inner gaps folded into the blended runs around them.
template <class Run>
void SplitRow(const uint32_t* row, int w, std::vector<Run>& out) {
  struct Stretch {
    int begin, end;
    Cover cover;
  };
  std::vector<Stretch> stretches;
  for (int x = 0; x < w;) {
    int end = x + 1;
    Cover cover = CoverOf(row[x]);
    while (end < w && CoverOf(row[end]) == cover) ++end;
    stretches.push_back({x, end, cover});
    x = end;
  }
  for (size_t i = 0; i < stretches.size(); ++i) {
    Stretch& s = stretches[i];
    bool inner = i > 0 && i + 1 < stretches.size();
    if (s.cover == Cover::Opaque && s.end - s.begin < MIN_OPAQUE_RUN) s.cover = Cover::Partial;
    if (s.cover == Cover::Clear && inner && s.end - s.begin < MIN_CLEAR_GAP) s.cover = Cover::Partial;
  }
  const size_t rowStart = out.size();
  for (const Stretch& s : stretches) {
    if (s.cover == Cover::Clear) continue;
    bool opaque = s.cover == Cover::Opaque;
    if (out.size() > rowStart && !opaque && !out.back().opaque && out.back().end == s.begin) {
      out.back().end = uint16_t(s.end);
      continue;
    }
    out.push_back({uint16_t(s.begin), uint16_t(s.end), opaque});
  }
  WidenBlendRuns(out, rowStart, w);
}

uint32_t* RowAt(SDL_Surface* target, int x, int y) {
  return reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(target->pixels) + y * target->pitch) + x;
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
    s.firstRun.reserve(size_t(s.h) + 1);
    // Texel coordinates of the sub-rectangle; u1 < u0 (or v) flips it.
    float sx0 = key.u0 * float(image.width), sx1 = key.u1 * float(image.width);
    float sy0 = key.v0 * float(image.height), sy1 = key.v1 * float(image.height);
    float stepX = (sx1 - sx0) / float(s.w), stepY = (sy1 - sy0) / float(s.h);
    for (int y = 0; y < s.h; ++y) {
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
      }
      s.firstRun.push_back(uint32_t(s.runs.size()));
      SplitRow(&s.pixels[size_t(y) * size_t(s.w)], s.w, s.runs);
    }
    s.firstRun.push_back(uint32_t(s.runs.size()));
    bytes_ += s.pixels.size() * 4 + s.runs.size() * sizeof(Run);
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
  // Texel (u, v) of a pixel centre: the inverse turn, linear along a row, stepped in 16.16 fixed point.
  float du = c, dv = -sn;
  const auto fixedStepU = int32_t(std::lround(du * 65536.0f)), fixedStepV = int32_t(std::lround(dv * 65536.0f));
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
    TexelWalk walk{s->pixels.data(), w, h, int32_t(std::lround((u0 + du * float(first)) * 65536.0f)),
                   int32_t(std::lround((v0 + dv * float(first)) * 65536.0f)), fixedStepU, fixedStepV};
    BlendTurnedRow(RowAt(target, area.x + first, y), last - first, walk, tint);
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
  const int right = area.x + area.w, bottom = area.y + area.h;
  const bool copyOpaque = tint.IsOpaque();
  for (int y = area.y; y < bottom; ++y) {
    size_t row = size_t(y - dest.y);
    const uint32_t* pixels = &s->pixels[row * size_t(s->w)];
    for (uint32_t r = s->firstRun[row]; r < s->firstRun[row + 1]; ++r) {
      const Run& run = s->runs[r];
      int begin = std::max(area.x, dest.x + run.begin), end = std::min(right, dest.x + run.end);
      if (begin >= end) continue;
      uint32_t* dst = RowAt(target, begin, y);
      const uint32_t* src = pixels + (begin - dest.x);
      if (run.opaque && copyOpaque)
        CopyRow(dst, src, end - begin, tint);
      else
        BlendRow(dst, src, end - begin, tint);
    }
  }
  return true;
}

void SpriteBlitter::EndFrame() {
  frame_++;
  if (frame_ % 30 != 0 && bytes_ < MAX_BYTES) return;
  for (auto it = cache_.begin(); it != cache_.end();) {
    if (frame_ - it->second.lastUsed > UNUSED_FRAMES || bytes_ > MAX_BYTES) {
      bytes_ -= it->second.pixels.size() * 4 + it->second.runs.size() * sizeof(Run);
      it = cache_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace engine::sdl
