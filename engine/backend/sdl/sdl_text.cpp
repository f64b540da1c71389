// Font choice by script, HarfBuzz shaping through SDL_ttf, and the rendered-line cache.
#include "engine/backend/sdl/sdl_text.h"

#include <algorithm>

#include "engine/core/log.h"

namespace engine::sdl {

namespace fs = std::filesystem;

namespace {

// Lines not drawn for this many frames are freed.
constexpr uint64_t LINE_TTL_FRAMES = 180;
constexpr size_t MAX_LINES = 1024;

struct ScriptFonts {
  const char* regular;
  const char* bold;
  int face;
  const char* hbScript;  // ISO 15924 tag for shaping
  bool rightToLeft;
};

constexpr ScriptFonts SCRIPT_FONTS[size_t(Script::COUNT)] = {
    {"NotoSans-Regular.ttf", "NotoSans-Bold.ttf", 0, "Latn", false},
    {"NotoSansArabic-Regular.ttf", "NotoSansArabic-Bold.ttf", 0, "Arab", true},
    {"NotoSansHebrew-Regular.ttf", "NotoSansHebrew-Bold.ttf", 0, "Hebr", true},
    {"NotoSansThai-Regular.ttf", "NotoSansThai-Bold.ttf", 0, "Thai", false},
    {"NotoSansDevanagari-Regular.ttf", "NotoSansDevanagari-Bold.ttf", 0, "Deva", false},
    {"NotoSansCJK-Regular.ttc", "NotoSansCJK-Bold.ttc", 0, "Hani", false},
    {"NotoSansCJK-Regular.ttc", "NotoSansCJK-Bold.ttc", 1, "Hang", false},
    {"NotoSansCJK-Regular.ttc", "NotoSansCJK-Bold.ttc", 2, "Hani", false},
};

uint32_t NextCodePoint(std::string_view s, size_t& i) {
  auto byte = [&](size_t k) { return k < s.size() ? uint32_t(uint8_t(s[k])) : 0u; };
  uint32_t c = byte(i);
  if (c < 0x80) return i += 1, c;
  if ((c >> 5) == 0x6) return i += 2, ((c & 0x1f) << 6) | (byte(i - 1) & 0x3f);
  if ((c >> 4) == 0xe) return i += 3, ((c & 0x0f) << 12) | ((byte(i - 2) & 0x3f) << 6) | (byte(i - 1) & 0x3f);
  i += 4;
  return ((c & 0x07) << 18) | ((byte(i - 3) & 0x3f) << 12) | ((byte(i - 2) & 0x3f) << 6) | (byte(i - 1) & 0x3f);
}

}  // namespace

Script DetectScript(std::string_view utf8) {
  bool han = false;
  for (size_t i = 0; i < utf8.size();) {
    uint32_t c = NextCodePoint(utf8, i);
    if ((c >= 0x0600 && c <= 0x06ff) || (c >= 0x0750 && c <= 0x077f) || (c >= 0xfb50 && c <= 0xfdff) ||
        (c >= 0xfe70 && c <= 0xfeff))
      return Script::Arabic;
    if (c >= 0x0590 && c <= 0x05ff) return Script::Hebrew;
    if (c >= 0x0e00 && c <= 0x0e7f) return Script::Thai;
    if (c >= 0x0900 && c <= 0x097f) return Script::Devanagari;
    if (c >= 0x3040 && c <= 0x30ff) return Script::Japanese;  // kana decides Japanese over Chinese
    if ((c >= 0xac00 && c <= 0xd7af) || (c >= 0x1100 && c <= 0x11ff) || (c >= 0x3130 && c <= 0x318f))
      return Script::Korean;
    if ((c >= 0x4e00 && c <= 0x9fff) || (c >= 0x3400 && c <= 0x4dbf) || (c >= 0x3000 && c <= 0x303f) ||
        (c >= 0xff00 && c <= 0xffef))
      han = true;
  }
  return han ? Script::Chinese : Script::Latin;
}

TextCache::TextCache(SDL_Renderer* renderer, std::vector<fs::path> fontDirs) : renderer_(renderer) {
  for (size_t s = 0; s < size_t(Script::COUNT); ++s)
    for (int bold = 0; bold < 2; ++bold) {
      const char* name = bold ? SCRIPT_FONTS[s].bold : SCRIPT_FONTS[s].regular;
      for (const fs::path& dir : fontDirs) {
        std::error_code ec;
        if (fs::is_regular_file(dir / name, ec)) {
          files_[s][bold] = {dir / name, SCRIPT_FONTS[s].face};
          anyFont_ = true;
          break;
        }
      }
    }
  if (!anyFont_) Log::Error("No Noto fonts found (install fonts-noto-core and fonts-noto-cjk); text will not show");
}

TTF_Font* TextCache::Font(Script script, int pixelSize, bool bold) {
  auto key = std::make_tuple(int(script), pixelSize, bold);
  if (auto it = fonts_.find(key); it != fonts_.end()) return it->second.get();
  FontFile file = files_[size_t(script)][bold ? 1 : 0];
  if (file.path.empty()) file = files_[size_t(script)][0];
  if (file.path.empty()) file = files_[size_t(Script::Latin)][bold ? 1 : 0];
  if (file.path.empty()) file = files_[size_t(Script::Latin)][0];
  if (file.path.empty()) return nullptr;
  FontPtr font(TTF_OpenFontIndex(file.path.c_str(), pixelSize, file.faceIndex));
  if (!font) {
    Log::Error("Font could not be opened: '" + file.path.string() + "': " + TTF_GetError());
    fonts_[key] = nullptr;
    return nullptr;
  }
  const ScriptFonts& sf = SCRIPT_FONTS[size_t(script)];
  TTF_SetFontScriptName(font.get(), sf.hbScript);
  TTF_SetFontDirection(font.get(), sf.rightToLeft ? TTF_DIRECTION_RTL : TTF_DIRECTION_LTR);
  TTF_SetFontHinting(font.get(), TTF_HINTING_LIGHT);
  return (fonts_[key] = std::move(font)).get();
}

SurfacePtr TextCache::RenderSurface(std::string_view text, int pixelSize, int wrapWidth, bool bold,
                                    TextAlign align) {
  TTF_Font* font = Font(DetectScript(text), pixelSize, bold);
  if (!font) return nullptr;
  std::string s(text);
  SDL_Color white{255, 255, 255, 255};
  bool multiline = wrapWidth > 0 || s.find('\n') != std::string::npos;
  if (!multiline) return SurfacePtr(TTF_RenderUTF8_Blended(font, s.c_str(), white));
  TTF_SetFontWrappedAlign(font, align == TextAlign::Left    ? TTF_WRAPPED_ALIGN_LEFT
                                : align == TextAlign::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                            : TTF_WRAPPED_ALIGN_CENTER);
  return SurfacePtr(TTF_RenderUTF8_Blended_Wrapped(font, s.c_str(), white, std::max(0, wrapWidth)));
}

static std::string CacheKey(std::string_view text, int pixelSize, int wrapWidth, bool bold, TextAlign align) {
  std::string key;
  key.reserve(text.size() + 24);
  key.append(text);
  key += '\x1f';
  key += std::to_string(pixelSize) + ':' + std::to_string(wrapWidth) + ':' + (bold ? 'b' : 'r') +
         char('0' + int(align));
  return key;
}

TextCache::Rendered TextCache::Get(std::string_view text, int pixelSize, int wrapWidth, bool bold,
                                   TextAlign align) {
  pixelSize = std::clamp(pixelSize, 4, 512);
  std::string key = CacheKey(text, pixelSize, wrapWidth, bold, align);
  auto it = lines_.find(key);
  if (it == lines_.end()) {
    SurfacePtr surface = RenderSurface(text, pixelSize, wrapWidth, bold, align);
    if (!surface) {
      if (!warned_ && anyFont_) Log::Error(std::string("Text could not be rendered: ") + TTF_GetError());
      warned_ = true;
      return {};
    }
    Line line;
    line.texture.reset(SDL_CreateTextureFromSurface(renderer_, surface.get()));
    if (!line.texture) return {};
    SDL_SetTextureBlendMode(line.texture.get(), SDL_BLENDMODE_BLEND);
    line.width = surface->w;
    line.height = surface->h;
    it = lines_.emplace(std::move(key), std::move(line)).first;
  }
  it->second.lastUsed = frame_;
  return {it->second.texture.get(), it->second.width, it->second.height};
}

Vec2 TextCache::Measure(std::string_view text, int pixelSize, int wrapWidth, bool bold) {
  pixelSize = std::clamp(pixelSize, 4, 512);
  std::string key = CacheKey(text, pixelSize, wrapWidth, bold, TextAlign::Left);
  if (auto it = measures_.find(key); it != measures_.end()) return it->second;
  Vec2 size{};
  if (wrapWidth <= 0 && text.find('\n') == std::string_view::npos) {
    if (TTF_Font* font = Font(DetectScript(text), pixelSize, bold)) {
      int w = 0, h = 0;
      TTF_SizeUTF8(font, std::string(text).c_str(), &w, &h);
      size = {float(w), float(h)};
    }
  } else if (SurfacePtr s = RenderSurface(text, pixelSize, wrapWidth, bold, TextAlign::Left)) {
    size = {float(s->w), float(s->h)};
  }
  if (measures_.size() > MAX_LINES) measures_.clear();
  measures_.emplace(std::move(key), size);
  return size;
}

void TextCache::EndFrame() {
  frame_++;
  if (frame_ % 30 != 0) return;
  std::erase_if(lines_, [this](const auto& kv) { return frame_ - kv.second.lastUsed > LINE_TTL_FRAMES; });
  // A flood of distinct strings (a counter that changes every frame) starts over.
  if (lines_.size() > MAX_LINES) lines_.clear();
}

}  // namespace engine::sdl
