// Text through the text engine, laid-out blocks cached as textures.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/backend/sdl/sdl_handles.h"
#include "engine/gfx/draw_types.h"
#include "engine/text/text_engine.h"

namespace engine::sdl {

class TextCache {
 public:
  // The engine opens its fonts when the first text is drawn or measured.
  TextCache(SDL_Renderer* renderer, TextEngine& engine) : renderer_(renderer), engine_(engine) {}

  struct Rendered {
    SDL_Texture* texture = nullptr;  // white coverage; colour it with colour mod
    int width = 0, height = 0;       // of the texture, in pixels
    Vec2 origin{};                   // the logical block's top-left inside the texture
    TextMetrics metrics;
  };
  // The block for a draw-list item at pixelsPerUnit surface pixels per unit.
  const Rendered& Get(std::string_view text, const TextDraw& style, float pixelsPerUnit);
  // The block's metrics without making a texture.
  TextMetrics Measure(std::string_view text, const TextDraw& style, float pixelsPerUnit);
  // Forgets blocks not drawn for a while; call once per drawn frame.
  void EndFrame();
  size_t CachedBytes() const { return bytes_; }
  bool HasFonts() { return engine_.HasFonts(); }
  TextEngine& engine() { return engine_; }

 private:
  struct Block {
    Rendered rendered;
    TexturePtr texture;
    uint64_t lastUsed = 0;
  };
  SDL_Renderer* renderer_;
  TextEngine& engine_;
  std::unordered_map<std::string, Block> blocks_;
  std::unordered_map<std::string, TextMetrics> measures_;
  std::string key_;  // reused so that a cached block costs no allocation
  uint64_t frame_ = 0;
  size_t bytes_ = 0;  // of the blocks' textures
  Rendered none_;
};

}  // namespace engine::sdl
