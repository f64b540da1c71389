// Texture upload with a chain of half-size levels, so shrunken sprites are not aliased.
#include "engine/backend/sdl/sdl_textures.h"

#include <algorithm>

#include "engine/core/log.h"

namespace engine::sdl {

namespace {

// Turns RGBA images into renderer textures, each with a chain of half-size copies, and picks the
// copy that suits the drawn width. Get looks up the image, uploads the chain through Upload when
// it is new or its version changed, and returns one level. Upload alternates MakeTexture and Half
// until a side would fall below this size. The cache owns the textures, so a pointer from Get
// lasts only until that entry is uploaded again, pruned or cleared.
constexpr int MIN_LEVEL_SIZE = 8;

// Halves an image; colour is weighted by alpha so transparent texels do not darken edges.
Image Half(const Image& src) {
  // Odd sizes round down, so a width of 5 gives 2 and the last column is not sampled; a side of 1
  // stays 1.
  Image dst(std::max(1, src.width / 2), std::max(1, src.height / 2));
  for (int y = 0; y < dst.height; ++y)
    for (int x = 0; x < dst.width; ++x) {
      float r = 0, g = 0, b = 0, a = 0;
      for (int dy = 0; dy < 2; ++dy)
        for (int dx = 0; dx < 2; ++dx) {
          // The clamp matters when a side is 1: both samples then read the same texel instead of
          // running past the edge.
          const uint8_t* p = src.Pixel(std::min(src.width - 1, x * 2 + dx), std::min(src.height - 1, y * 2 + dy));
          float pa = p[3];
          // One opaque red texel among three transparent ones sums to r = 65025 and a = 255, which
          // gives red 255 at alpha 64 rather than a darkened red.
          r += p[0] * pa;
          g += p[1] * pa;
          b += p[2] * pa;
          a += pa;
        }
      uint8_t* d = dst.Pixel(x, y);
      if (a > 0) {
        d[0] = uint8_t(r / a + 0.5f);
        d[1] = uint8_t(g / a + 0.5f);
        d[2] = uint8_t(b / a + 0.5f);
      }
      d[3] = uint8_t(a / 4 + 0.5f);
    }
  return dst;
}

}  // namespace

TexturePtr MakeTexture(SDL_Renderer* renderer, const Image& image) {
  if (!image.Valid()) return nullptr;
  TexturePtr texture(
      SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, image.width, image.height));
  if (!texture) {
    Log::Error(std::string("Texture upload failed: ") + SDL_GetError());
    return nullptr;
  }
  std::vector<uint32_t> argb(size_t(image.width) * size_t(image.height));
  for (size_t i = 0; i < argb.size(); ++i) {
    const uint8_t* p = &image.rgba[i * 4];
    // Packs bytes into one word with alpha on top: R 0x10, G 0x20, B 0x30, A 0x40 become
    // 0x40102030.
    argb[i] = (uint32_t(p[3]) << 24) | (uint32_t(p[0]) << 16) | (uint32_t(p[1]) << 8) | p[2];
  }
  SDL_UpdateTexture(texture.get(), nullptr, argb.data(), image.width * 4);
  SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
  return texture;
}

bool TextureCache::Upload(Entry& entry, const Image& image) {
  entry.levels.clear();
  entry.widths.clear();
  const Image* level = &image;
  Image next;
  while (true) {
    TexturePtr t = MakeTexture(renderer_, *level);
    // Only a failure at full size counts as failure; a later one leaves a shorter chain that Get
    // can still use.
    if (!t) return !entry.levels.empty();
    entry.levels.push_back(std::move(t));
    entry.widths.push_back(level->width);
    // A 64 × 64 image gets levels of 64, 32, 16 and 8.
    if (level->width / 2 < MIN_LEVEL_SIZE || level->height / 2 < MIN_LEVEL_SIZE) return true;
    // From the second pass on, level points at next itself; this works because Half finishes
    // reading before its result is assigned.
    next = Half(*level);
    level = &next;
  }
}

SDL_Texture* TextureCache::Get(TextureId id, Vec2 surfaceSize) {
  const Image* image = resources_.GetImage(id);
  if (!image) return nullptr;
  uint32_t version = resources_.Version(id);
  Entry& entry = entries_[id];
  // The empty check catches a fresh entry, whose version of 0 might equal the image's.
  if (entry.version != version || entry.levels.empty()) {
    if (!Upload(entry, *image)) {
      entries_.erase(id);
      return nullptr;
    }
    entry.version = version;
  }
  // The smallest level still at least as wide as the drawn sprite.
  float want = std::max(std::fabs(surfaceSize.x), 1.0f);
  // Widths shrink along the chain, so the last match is the smallest: with 64, 32, 16 and 8, a
  // want of 20 picks 32. A want of 100 matches none and stays at full size.
  size_t best = 0;
  for (size_t i = 1; i < entry.levels.size(); ++i)
    if (float(entry.widths[i]) >= want) best = i;
  return entry.levels[best].get();
}

size_t TextureCache::CachedBytes() const {
  size_t bytes = 0;
  for (const auto& [id, entry] : entries_)
    for (const TexturePtr& level : entry.levels) {
      int w = 0, h = 0;
      SDL_QueryTexture(level.get(), nullptr, nullptr, &w, &h);
      bytes += size_t(w) * size_t(h) * 4;
    }
  return bytes;
}

void TextureCache::Prune() {
  std::erase_if(entries_, [this](const auto& kv) { return resources_.GetImage(kv.first) == nullptr; });
}

}  // namespace engine::sdl
