// Reading a finished layout: its glyphs in visual order and its coverage image.
#include "engine/text/text_layout.h"

#include <algorithm>
#include <cmath>

#include "engine/text/text_layout_impl.h"

namespace engine {

// Reads metrics, glyphs and pixels out of the Pango layout held in impl_. A default-constructed or
// moved-from object has no impl_, while one made when no font was found has metrics but a null
// layout. Glyphs and Rasterize therefore test both and return an empty result, and metrics falls
// back to empty_. The special members are defined here because unique_ptr needs the complete Impl
// to destroy it.
TextLayout::TextLayout() = default;
TextLayout::TextLayout(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
TextLayout::TextLayout(TextLayout&&) noexcept = default;
TextLayout& TextLayout::operator=(TextLayout&&) noexcept = default;
TextLayout::~TextLayout() = default;

const TextMetrics& TextLayout::metrics() const { return impl_ ? impl_->metrics : empty_; }

// Writes to the same object that metrics() returns, so the count shows up with or without an
// impl_.
void TextLayout::AddMissingGlyphs(int count) { (impl_ ? impl_->metrics : empty_).missingGlyphs += count; }

namespace {

std::string FamilyOf(PangoFont* font) {
  if (!font) return {};
  text::FontDescriptionPtr description(pango_font_describe(font));
  // The string belongs to the description, so it is copied into the result before the description
  // is freed.
  const char* family = pango_font_description_get_family(description.get());
  return family ? family : "";
}

}  // namespace

std::vector<PlacedGlyph> TextLayout::Glyphs() const {
  std::vector<PlacedGlyph> glyphs;
  if (!impl_ || !impl_->layout) return glyphs;
  text::LayoutIterPtr iter(pango_layout_get_iter(impl_->layout.get()));
  int line = 0;
  do {
    PangoLayoutRun* run = pango_layout_iter_get_run_readonly(iter.get());
    if (!run) {  // the end of a line
      line++;
      // In a do-while, continue jumps to the condition, so the iterator still moves on.
      continue;
    }
    PangoRectangle logical;
    pango_layout_iter_get_run_extents(iter.get(), nullptr, &logical);
    std::string family = FamilyOf(run->item->analysis.font);
    bool rtl = run->item->analysis.level % 2 == 1;
    int x = logical.x;
    for (int i = 0; i < run->glyphs->num_glyphs; ++i) {
      const PangoGlyphInfo& info = run->glyphs->glyphs[i];
      PlacedGlyph g;
      // Cluster offsets count from the start of the run's item: an item at byte 10 with cluster 3
      // gives byte 13.
      g.byteOffset = uint32_t(run->item->offset + run->glyphs->log_clusters[i]);
      g.missing = (info.glyph & PANGO_GLYPH_UNKNOWN_FLAG) != 0;
      g.glyph = g.missing ? 0 : info.glyph;
      g.x = float(x) / PANGO_SCALE;
      g.line = line;
      g.rightToLeft = rtl;
      g.family = family;
      // Advances before the empty-glyph test, so a glyph left out of the list still takes up its
      // width.
      x += info.geometry.width;
      if (info.glyph != PANGO_GLYPH_EMPTY) glyphs.push_back(std::move(g));
    }
  } while (pango_layout_iter_next_run(iter.get()));
  return glyphs;
}

AlphaImage TextLayout::Rasterize() const {
  AlphaImage image;
  if (!impl_ || !impl_->layout) return image;
  PangoRectangle ink, logical;
  pango_layout_get_pixel_extents(impl_->layout.get(), &ink, &logical);
  // Marks above Thai letters and Arabic tails may leave the logical box: keep them.
  int left = logical.x, top = logical.y, right = logical.x + logical.width, bottom = logical.y + logical.height;
  if (ink.width > 0 && ink.height > 0) {
    left = std::min(left, ink.x);
    top = std::min(top, ink.y);
    right = std::max(right, ink.x + ink.width);
    bottom = std::max(bottom, ink.y + ink.height);
  }
  image.width = std::max(0, right - left);
  image.height = std::max(0, bottom - top);
  // With logical.x at 0 and ink starting at -3, left is -3 and origin.x is 3.
  image.origin = {float(logical.x - left), float(logical.y - top)};
  if (image.width == 0 || image.height == 0) return image;
  image.pixels.assign(size_t(image.width) * size_t(image.height), 0);
  FT_Bitmap bitmap{};
  bitmap.width = unsigned(image.width);
  bitmap.rows = unsigned(image.height);
  bitmap.pitch = image.width;
  bitmap.buffer = image.pixels.data();
  bitmap.num_grays = 256;
  bitmap.pixel_mode = FT_PIXEL_MODE_GRAY;
  pango_ft2_render_layout(&bitmap, impl_->layout.get(), -left, -top);
  return image;
}

}  // namespace engine
