// Shaped text through SDL_ttf: fonts chosen by script, rendered lines cached as textures.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/backend/sdl/sdl_handles.h"
#include "engine/gfx/draw_types.h"

namespace engine::sdl {

// The writing system of a string decides the font file, direction and shaping script.
enum class Script : uint8_t { Latin, Arabic, Hebrew, Thai, Devanagari, Japanese, Korean, Chinese, COUNT };
Script DetectScript(std::string_view utf8);

class TextCache {
 public:
  // Font files are looked for under fontDirs in order (first match wins).
  TextCache(SDL_Renderer* renderer, std::vector<std::filesystem::path> fontDirs);

  struct Rendered {
    SDL_Texture* texture = nullptr;
    int width = 0, height = 0;  // pixels
  };
  // White text at pixelSize (em), wrapped at wrapWidth pixels when > 0; colour it with colour mod.
  Rendered Get(std::string_view text, int pixelSize, int wrapWidth, bool bold, TextAlign align);
  // Block size in pixels at pixelSize without uploading a texture.
  Vec2 Measure(std::string_view text, int pixelSize, int wrapWidth, bool bold);
  // Forgets lines not used for a while; call once per drawn frame.
  void EndFrame();
  bool HasFonts() const { return anyFont_; }

 private:
  TTF_Font* Font(Script script, int pixelSize, bool bold);
  SurfacePtr RenderSurface(std::string_view text, int pixelSize, int wrapWidth, bool bold, TextAlign align);

  struct FontFile {
    std::filesystem::path path;
    int faceIndex = 0;
  };
  struct Line {
    TexturePtr texture;
    int width = 0, height = 0;
    uint64_t lastUsed = 0;
  };
  SDL_Renderer* renderer_;
  FontFile files_[size_t(Script::COUNT)][2];  // [script][bold]
  bool anyFont_ = false;
  std::map<std::tuple<int, int, bool>, FontPtr> fonts_;  // (script, size, bold)
  std::unordered_map<std::string, Line> lines_;
  std::unordered_map<std::string, Vec2> measures_;
  uint64_t frame_ = 0;
  bool warned_ = false;
};

}  // namespace engine::sdl
