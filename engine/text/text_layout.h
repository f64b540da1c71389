// What the text engine is asked to lay out, and what it answers: sizes, the
// fit it chose, missing glyphs, the glyphs in visual order and a coverage image.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/gfx/draw_types.h"
#include "engine/gfx/text_metrics.h"

namespace engine {

// One block of text in surface pixels.
struct TextRequest {
  std::string_view text;
  float pixelSize = 48;
  float maxWidth = 0;   // > 0: lines wrap (or, with fit, shrink) at this width
  float maxHeight = 0;  // with fit: the height of the rect; 0 for no limit
  bool fit = false;     // the label fit rule (see TextDraw)
  bool bold = false;
  TextAlign align = TextAlign::Center;
  TextFont font = TextFont::Regular;
  TextLanguage language;

  // A draw-list text item at a scale of `pixelsPerUnit` surface pixels per unit.
  static TextRequest FromDraw(std::string_view text, const TextDraw& style, float pixelsPerUnit);
};

// One glyph as placed, for tests and checks that read glyphs rather than pixels.
struct PlacedGlyph {
  uint32_t byteOffset = 0;  // the first byte of its cluster in the request's text
  uint32_t glyph = 0;       // font glyph index (meaningless when missing)
  float x = 0;              // left edge in pixels from the block's left
  int line = 0;
  bool rightToLeft = false;  // the bidi level of its run is odd
  bool missing = false;
  std::string family;        // the font family that drew it
};

// 8-bit coverage, row-major, no padding. The logical block's top-left corner
// sits at `origin` inside it (ink may reach outside the logical block).
struct AlphaImage {
  int width = 0, height = 0;
  Vec2 origin{};
  std::vector<uint8_t> pixels;
};

// A finished layout. Move-only; it keeps what it needs from its engine, and
// must not outlive it.
class TextLayout {
 public:
  struct Impl;
  TextLayout();
  explicit TextLayout(std::unique_ptr<Impl> impl);
  TextLayout(TextLayout&&) noexcept;
  TextLayout& operator=(TextLayout&&) noexcept;
  ~TextLayout();

  const TextMetrics& metrics() const;
  // Glyphs line by line, left to right as they appear on screen.
  std::vector<PlacedGlyph> Glyphs() const;
  AlphaImage Rasterize() const;
  bool valid() const { return impl_ != nullptr; }
  void AddMissingGlyphs(int count);

 private:
  std::unique_ptr<Impl> impl_;
  TextMetrics empty_;
};

}  // namespace engine
