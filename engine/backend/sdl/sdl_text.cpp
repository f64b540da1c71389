// Laid-out text blocks as textures, keyed by their text and everything that shapes them.
#include "engine/backend/sdl/sdl_text.h"

#include <algorithm>
#include <cstring>

namespace engine::sdl {

namespace {

// Blocks not drawn for this many frames are freed.
constexpr uint64_t BLOCK_TTL_FRAMES = 180;
// Bounds both maps: EndFrame tests the blocks every 30 frames, so they may pass it in between,
// while Measure tests its own map before each insertion.
constexpr size_t MAX_BLOCKS = 1024;

template <typename T>
void AppendBytes(std::string& key, const T& value) {
  // Numbers go in as raw bytes of fixed size, so they need no separator and no formatting; T must
  // be a plain value without padding or pointers, or equal requests would get different keys.
  key.append(reinterpret_cast<const char*>(&value), sizeof(value));
}

// Everything of the request that changes the pixels, then the text itself.
void MakeKey(std::string& key, const TextRequest& r) {
  key.clear();
  AppendBytes(key, r.pixelSize);
  AppendBytes(key, r.maxWidth);
  AppendBytes(key, r.maxHeight);
  key += char(r.fit) + char(r.bold) * 2;
  key += char(r.align);
  key += char(r.font);
  key.append(r.language.view());
  // The language varies in length, so a separator marks where it ends and the text begins; the
  // text comes last and needs none.
  key += '\x1f';
  key.append(r.text);
}

// The request at whole pixels: sub-pixel size changes would only fill the cache.
TextRequest Snapped(std::string_view text, const TextDraw& style, float pixelsPerUnit) {
  TextRequest r = TextRequest::FromDraw(text, style, pixelsPerUnit);
  // Sizes snap to half pixels: 17.3 doubles to 34.6, rounds to 35 and becomes 17.5. The clamp
  // comes after that, so no request leaves the 4 to 512 range.
  r.pixelSize = std::clamp(std::round(r.pixelSize * 2) / 2, 4.0f, 512.0f);
  r.maxWidth = std::round(r.maxWidth);
  r.maxHeight = std::round(r.maxHeight);
  return r;
}

// Four bytes per ARGB pixel. A block without a texture keeps width and height 0 and counts as
// nothing, so additions in Get and subtractions in EndFrame match.
size_t BlockBytes(const TextCache::Rendered& r) { return size_t(r.width) * size_t(r.height) * 4; }

}  // namespace

// On a miss the block is laid out, rasterized, uploaded and stored under its key. The returned
// reference survives later insertions, since map nodes do not move, but not an EndFrame that drops
// the block.
const TextCache::Rendered& TextCache::Get(std::string_view text, const TextDraw& style, float pixelsPerUnit) {
  TextRequest request = Snapped(text, style, pixelsPerUnit);
  MakeKey(key_, request);
  auto it = blocks_.find(key_);
  if (it == blocks_.end()) {
    TextLayout layout = engine_.Layout(request);
    AlphaImage image = layout.Rasterize();
    Block block;
    block.rendered.metrics = layout.metrics();
    // Text that leaves no pixels, such as an empty string, is still stored with its metrics and a
    // null texture, so callers must check the texture before drawing.
    if (image.width > 0 && image.height > 0) {
      SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, image.width, image.height, 32, SDL_PIXELFORMAT_ARGB8888));
      if (surface) {
        for (int y = 0; y < image.height; ++y) {
          // Surface rows may be padded, so they are stepped by pitch in bytes, whereas the
          // coverage rows are packed at exactly the image's width.
          auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(surface->pixels) + y * surface->pitch);
          const uint8_t* coverage = image.pixels.data() + size_t(y) * size_t(image.width);
          // Coverage becomes the alpha of a white pixel: 128 gives 0x80ffffff.
          for (int x = 0; x < image.width; ++x) row[x] = (uint32_t(coverage[x]) << 24) | 0x00ffffffu;
        }
        block.texture.reset(SDL_CreateTextureFromSurface(renderer_, surface.get()));
      }
      if (block.texture) {
        SDL_SetTextureBlendMode(block.texture.get(), SDL_BLENDMODE_BLEND);
        block.rendered.texture = block.texture.get();
        block.rendered.width = image.width;
        block.rendered.height = image.height;
        block.rendered.origin = image.origin;
        bytes_ += BlockBytes(block.rendered);
      }
    }
    it = blocks_.emplace(key_, std::move(block)).first;
  }
  it->second.lastUsed = frame_;
  return it->second.rendered;
}

TextMetrics TextCache::Measure(std::string_view text, const TextDraw& style, float pixelsPerUnit) {
  TextRequest request = Snapped(text, style, pixelsPerUnit);
  MakeKey(key_, request);
  // A drawn block already holds the metrics. Reading them here does not touch lastUsed, so
  // measuring alone will not keep a texture alive.
  if (auto it = blocks_.find(key_); it != blocks_.end()) return it->second.rendered.metrics;
  if (auto it = measures_.find(key_); it != measures_.end()) return it->second;
  TextMetrics metrics = engine_.Layout(request).metrics();
  if (measures_.size() > MAX_BLOCKS) measures_.clear();
  measures_.emplace(key_, metrics);
  return metrics;
}

void TextCache::EndFrame() {
  frame_++;
  // Sweeping only every 30th frame means an unused block goes between 181 and 210 frames after its
  // last draw.
  if (frame_ % 30 != 0) return;
  std::erase_if(blocks_, [this](const auto& kv) {
    if (frame_ - kv.second.lastUsed <= BLOCK_TTL_FRAMES) return false;
    bytes_ -= BlockBytes(kv.second.rendered);
    return true;
  });
  // A flood of distinct strings (a counter that changes every frame) starts over.
  if (blocks_.size() > MAX_BLOCKS) blocks_.clear(), bytes_ = 0;
}

}  // namespace engine::sdl
