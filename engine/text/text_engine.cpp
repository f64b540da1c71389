// Pango over FreeType with a private fontconfig set, and the label fit rule.
#include "engine/text/text_engine.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <unordered_set>
#include <system_error>

#include "engine/core/log.h"
#include "engine/text/font_set.h"
#include "engine/text/text_layout_impl.h"

#include <fontconfig/fcfreetype.h>
#include <fribidi.h>

namespace engine {

namespace fs = std::filesystem;

namespace {

// The fit rule: a label shrinks to no less than this share of its size.
constexpr float MIN_FIT_SCALE = 0.8f;
// Sizes tried, largest first, when a label wraps onto two lines.
constexpr float WRAP_SCALES[] = {1.0f, 0.9f, MIN_FIT_SCALE};
constexpr int FIT_LINES = 2;
// Rounding slack, in pixels, before a block counts as larger than its rect.
constexpr float FIT_SLACK = 0.5f;
// Pango keeps a font open for every size it was asked for (up to its cache of 256 font sets),
// each with its own FreeType face: a file mapping and parsed tables, some 200 KB apiece. The fit
// rule's trial sizes and a growing label ask for many. Past this many sizes the font map starts
// over; the fonts reopen as needed and draw the same glyphs.
constexpr size_t MAX_OPEN_FONT_SIZES = 24;

struct Shape {
  float pixelSize = 0;
  float width = -1;  // < 0: no wrapping
  int maxLines = 0;  // > 0 with width: ellipsize after this many lines
  bool ellipsize = false;
};

// Text from data may hold bytes that are not UTF-8 (a table saved in another
// encoding): each bad sequence becomes U+FFFD, and is counted.
std::string Repaired(std::string_view text, int& badSequences) {
  std::string out;
  const char* p = text.data();
  const char* end = p + text.size();
  while (p < end) {
    const char* stop = nullptr;
    if (g_utf8_validate(p, end - p, &stop)) {
      out.append(p, end);
      break;
    }
    out.append(p, stop);
    out += "\xEF\xBF\xBD";
    badSequences++;
    // A sequence cut short is one mark, not one per byte.
    unsigned lead = uint8_t(*stop);
    int follow = lead >= 0xC2 && lead <= 0xDF ? 1 : lead >= 0xE0 && lead <= 0xEF ? 2 : lead >= 0xF0 && lead <= 0xF4 ? 3 : 0;
    p = stop + 1;
    while (follow-- > 0 && p < end && (uint8_t(*p) & 0xC0) == 0x80) p++;
  }
  return out;
}

// The direction of the first strong letter, for text that has no language.
bool StartsRightToLeft(std::string_view text) {
  const char* end = text.data() + text.size();
  for (const char* p = text.data(); p < end; p = g_utf8_next_char(p)) {
    FriBidiCharType type = fribidi_get_bidi_type(g_utf8_get_char(p));
    if (FRIBIDI_IS_STRONG(type) && FRIBIDI_IS_LETTER(type)) return FRIBIDI_IS_RTL(type);
  }
  return false;
}

}  // namespace

// Engines whose fonts are open; the last to close hands fontconfig back whole.
int openEngines = 0;

struct TextEngine::Impl {
  ~Impl();
  std::vector<fs::path> fontDirs;
  bool opened = false;
  bool anyFont = false;
  text::FcConfigPtr config;
  text::FontMapPtr fontMap;
  text::ContextPtr contexts[2];  // left-to-right and right-to-left paragraphs
  std::unordered_set<int> openSizes;  // in Pango units, asked for since the font map started over

  void Open();
  void BoundOpenFonts();
  bool AddFile(const fs::path& path, const std::vector<int>& faces);
  std::optional<fs::path> Find(std::string_view file) const;
  // All of the cut faces, or none of them (then the whole collection serves).
  bool AddCutFaces(const std::vector<std::string_view>& files);
  text::LayoutPtr Make(const TextRequest& request, const Shape& shape);
  TextMetrics Measure(PangoLayout* layout, float pixelSize) const;
  TextLayout Finish(text::LayoutPtr layout, TextMetrics metrics) const;
  TextLayout Fit(const TextRequest& request);
};

TextEngine::TextEngine(std::vector<fs::path> fontDirs) : impl_(std::make_unique<Impl>()) {
  impl_->fontDirs = std::move(fontDirs);
}

TextEngine::~TextEngine() = default;

TextEngine::Impl::~Impl() {
  if (!opened) return;
  for (auto& context : contexts) context.reset();
  // Its fonts and fontsets hold the font map and patterns in a cycle until shut down.
  if (fontMap) pango_fc_font_map_shutdown(PANGO_FC_FONT_MAP(fontMap.get()));
  fontMap.reset();
  config.reset();
  // Our set is fontconfig's current one and would live to the end of the
  // process; with no engine left, nothing uses it.
  if (--openEngines == 0) FcFini();
}

bool TextEngine::HasFonts() {
  impl_->Open();
  return impl_->anyFont;
}

bool TextEngine::Impl::AddFile(const fs::path& path, const std::vector<int>& faces) {
  const auto* file = reinterpret_cast<const FcChar8*>(path.c_str());
  FcFontSet* set = FcConfigGetFonts(config.get(), FcSetApplication);
  // A collection holds faces we never draw with; querying only the wanted ones
  // halves the cost of opening the fonts. The set exists once one file is in.
  if (faces.empty() || !set) return FcConfigAppFontAddFile(config.get(), file) == FcTrue;
  bool added = false;
  for (int face : faces) {
    int count = 0;
    FcPattern* pattern = FcFreeTypeQuery(file, unsigned(face), nullptr, &count);
    if (pattern && FcFontSetAdd(set, pattern)) added = true;
    else if (pattern) FcPatternDestroy(pattern);
  }
  return added;
}

std::optional<fs::path> TextEngine::Impl::Find(std::string_view file) const {
  for (const fs::path& dir : fontDirs) {
    std::error_code ec;
    if (fs::is_regular_file(dir / file, ec)) return dir / file;
  }
  return std::nullopt;
}

bool TextEngine::Impl::AddCutFaces(const std::vector<std::string_view>& files) {
  std::vector<fs::path> paths;
  for (std::string_view file : files) {
    std::optional<fs::path> path = Find(file);
    if (!path) return false;
    paths.push_back(*path);
  }
  for (const fs::path& path : paths)
    if (!AddFile(path, {})) return false;
  return !paths.empty();
}

void TextEngine::Impl::Open() {
  if (opened) return;
  opened = true;
  openEngines++;
  config.reset(FcConfigCreate());
  // Our set becomes the process's configuration before Pango starts, so its
  // own start-up finds fontconfig ready and never loads the system's list.
  FcConfigSetCurrent(config.get());
  std::string missing;
  for (const FontFaceFile& entry : GameFontFiles()) {
    bool found = AddCutFaces(entry.cutFaces);
    if (!found) {
      if (std::optional<fs::path> path = Find(entry.file)) {
        found = AddFile(*path, entry.faces);
        if (!found) Log::Warning("Font file could not be read: '" + path->string() + "'");
      }
    }
    anyFont = anyFont || found;
    if (!found) missing += (missing.empty() ? "" : ", ") + std::string(entry.file);
  }
  std::string where;
  for (const fs::path& dir : fontDirs) where += (where.empty() ? "" : ", ") + dir.string();
  if (!anyFont)
    Log::Error("No fonts found in " + where + " (install fonts-noto-core and fonts-noto-cjk); text will not show");
  else if (!missing.empty())
    Log::Warning("Fonts not found in " + where + ": " + missing + "; their scripts fall back to other fonts");
  fontMap.reset(pango_ft2_font_map_new());
  pango_fc_font_map_set_config(PANGO_FC_FONT_MAP(fontMap.get()), config.get());
  // At 72 dpi a point is a pixel; sizes are set absolute anyway.
  pango_ft2_font_map_set_resolution(PANGO_FT2_FONT_MAP(fontMap.get()), 72, 72);
  for (int rtl = 0; rtl < 2; ++rtl) {
    contexts[rtl].reset(pango_font_map_create_context(fontMap.get()));
    pango_context_set_base_dir(contexts[rtl].get(), rtl ? PANGO_DIRECTION_RTL : PANGO_DIRECTION_LTR);
  }
}

text::LayoutPtr TextEngine::Impl::Make(const TextRequest& request, const Shape& shape) {
  // The paragraph takes the direction of the label's language; without one,
  // the direction of its first strong letter.
  bool rtl = request.language.empty() ? StartsRightToLeft(request.text) : IsRightToLeftLanguage(request.language);
  text::LayoutPtr layout(pango_layout_new(contexts[rtl ? 1 : 0].get()));
  pango_layout_set_auto_dir(layout.get(), FALSE);

  text::FontDescriptionPtr description(pango_font_description_new());
  pango_font_description_set_family(description.get(), FamilyList(request.font, request.language).c_str());
  pango_font_description_set_absolute_size(description.get(), double(shape.pixelSize) * PANGO_SCALE);
  openSizes.insert(int(std::lround(double(shape.pixelSize) * PANGO_SCALE)));
  pango_font_description_set_weight(description.get(), request.bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
  pango_layout_set_font_description(layout.get(), description.get());

  if (!request.language.empty()) {
    text::AttrListPtr attributes(pango_attr_list_new());
    std::string code(request.language.view());
    pango_attr_list_insert(attributes.get(), pango_attr_language_new(pango_language_from_string(code.c_str())));
    pango_layout_set_attributes(layout.get(), attributes.get());
  }
  TextAlign align = PhysicalAlign(request.align, request.language);
  pango_layout_set_alignment(layout.get(), align == TextAlign::Left    ? PANGO_ALIGN_LEFT
                                           : align == TextAlign::Right ? PANGO_ALIGN_RIGHT
                                                                       : PANGO_ALIGN_CENTER);
  if (shape.width >= 0) {
    pango_layout_set_width(layout.get(), int(std::floor(shape.width * PANGO_SCALE)));
    pango_layout_set_wrap(layout.get(), request.fit ? PANGO_WRAP_WORD : PANGO_WRAP_WORD_CHAR);
  }
  if (shape.ellipsize) {
    pango_layout_set_ellipsize(layout.get(), PANGO_ELLIPSIZE_END);
    pango_layout_set_height(layout.get(), -std::max(1, shape.maxLines));
  }
  pango_layout_set_text(layout.get(), request.text.data(), int(request.text.size()));
  return layout;
}

TextMetrics TextEngine::Impl::Measure(PangoLayout* layout, float pixelSize) const {
  PangoRectangle logical;
  pango_layout_get_extents(layout, nullptr, &logical);
  TextMetrics m;
  m.size = {float(logical.width) / PANGO_SCALE, float(logical.height) / PANGO_SCALE};
  m.pixelSize = pixelSize;
  m.lines = pango_layout_get_line_count(layout);
  m.ellipsized = pango_layout_is_ellipsized(layout);
  m.missingGlyphs = pango_layout_get_unknown_glyphs_count(layout);
  return m;
}

TextLayout TextEngine::Impl::Finish(text::LayoutPtr layout, TextMetrics metrics) const {
  auto impl = std::make_unique<TextLayout::Impl>();
  impl->layout = std::move(layout);
  impl->metrics = metrics;
  return TextLayout(std::move(impl));
}

void TextEngine::Impl::BoundOpenFonts() {
  if (openSizes.size() < MAX_OPEN_FONT_SIZES || !fontMap) return;
  // Layouts still alive keep their own fonts; only the map's caches let go.
  pango_fc_font_map_cache_clear(PANGO_FC_FONT_MAP(fontMap.get()));
  openSizes.clear();
}

TextLayout TextEngine::Layout(const TextRequest& asked) {
  impl_->Open();
  impl_->BoundOpenFonts();
  if (asked.text.empty() || asked.pixelSize <= 0) return {};
  TextRequest request = asked;
  std::string repaired;
  int badSequences = 0;
  if (!g_utf8_validate(asked.text.data(), gssize(asked.text.size()), nullptr)) {
    repaired = Repaired(asked.text, badSequences);
    request.text = repaired;
    Log::Warning("Text that is not UTF-8 is shown with " + std::to_string(badSequences) +
                 " replacement mark(s): '" + repaired.substr(0, 80) + "'");
  }
  TextLayout layout = LayoutValid(request);
  // A replacement mark is drawn, but the text meant is lost: it counts as missing.
  if (badSequences > 0) layout.AddMissingGlyphs(badSequences);
  return layout;
}

TextLayout TextEngine::LayoutValid(const TextRequest& request) {
  if (!impl_->anyFont) {
    // Nothing can be drawn: every character is a missing glyph.
    TextMetrics none;
    for (unsigned char c : request.text) none.missingGlyphs += (c & 0xC0) != 0x80;
    return impl_->Finish(nullptr, none);
  }
  if (request.fit) return impl_->Fit(request);
  Shape shape{request.pixelSize, request.maxWidth > 0 ? request.maxWidth : -1};
  text::LayoutPtr layout = impl_->Make(request, shape);
  TextMetrics metrics = impl_->Measure(layout.get(), request.pixelSize);
  return impl_->Finish(std::move(layout), metrics);
}

// Whole at full size, else one line shrunk to no less than 80 %, else two
// lines at the largest size that holds them, else an ellipsis at 80 %.
TextLayout TextEngine::Impl::Fit(const TextRequest& request) {
  const float W = request.maxWidth, H = request.maxHeight;
  auto inside = [&](const TextMetrics& m) {
    return (W <= 0 || m.size.x <= W + FIT_SLACK) && (H <= 0 || m.size.y <= H + FIT_SLACK);
  };
  const float full = request.pixelSize;
  text::LayoutPtr natural = Make(request, {full});
  TextMetrics first = Measure(natural.get(), full);
  // Missing glyphs are counted on the whole text, before any of it is cut off.
  const int missing = first.missingGlyphs;
  auto done = [&](text::LayoutPtr layout, float size) {
    TextMetrics m = Measure(layout.get(), size);
    m.missingGlyphs = missing;
    m.overflows = !inside(m);
    return Finish(std::move(layout), m);
  };
  if (inside(first)) return done(std::move(natural), full);

  bool multiline = first.lines > 1;  // the text has its own line breaks
  if (!multiline && first.size.x > 0 && first.size.y > 0) {
    float scale = std::min(W > 0 ? W / first.size.x : 1.0f, H > 0 ? H / first.size.y : 1.0f);
    // Hinting keeps widths from scaling exactly: step down until it holds.
    for (float step = 1.0f; scale >= MIN_FIT_SCALE && step > 0.9f; step -= 0.02f) {
      float size = full * std::min(1.0f, scale * step);
      if (size < full * MIN_FIT_SCALE) break;
      text::LayoutPtr layout = Make(request, {size});
      if (inside(Measure(layout.get(), size))) return done(std::move(layout), size);
    }
  }
  if (W > 0) {
    for (float k : WRAP_SCALES) {
      float size = full * k;
      text::LayoutPtr layout = Make(request, {size, W});
      TextMetrics m = Measure(layout.get(), size);
      if (m.lines <= FIT_LINES && inside(m)) return done(std::move(layout), size);
    }
  }
  float size = full * MIN_FIT_SCALE;
  // Two lines with the ellipsis when the rect holds two, else one.
  text::LayoutPtr two = Make(request, {size, W > 0 ? W : -1, FIT_LINES, true});
  if (inside(Measure(two.get(), size))) return done(std::move(two), size);
  return done(Make(request, {size, W > 0 ? W : -1, 1, true}), size);
}

TextRequest TextRequest::FromDraw(std::string_view text, const TextDraw& style, float pixelsPerUnit) {
  TextRequest r;
  r.text = text;
  r.pixelSize = style.fontSize * pixelsPerUnit;
  r.maxWidth = style.maxWidth > 0 ? style.maxWidth * pixelsPerUnit : 0;
  r.maxHeight = style.maxHeight > 0 ? style.maxHeight * pixelsPerUnit : 0;
  r.fit = style.fit;
  r.bold = style.bold;
  r.align = style.align;
  r.font = style.font;
  r.language = style.language;
  return r;
}

TextMetrics FitLabel(TextEngine& engine, std::string_view text, TextLanguage language, float pixelSize, Vec2 rect,
                     bool bold, TextFont font) {
  TextRequest r;
  r.text = text;
  r.pixelSize = pixelSize;
  r.maxWidth = rect.x;
  r.maxHeight = rect.y;
  r.fit = true;
  r.bold = bold;
  r.font = font;
  r.language = language;
  r.align = TextAlign::Start;
  return engine.Layout(r).metrics();
}

}  // namespace engine

// Pango's font map keeps one reference to its fontconfig set that nothing can
// release (Pango 1.50), so each opened engine keeps its font patterns until
// the process ends. The game opens one; the leak checker is told so here, in
// every program that links the engine, rather than in each test's settings.
// (Its stacks stop inside fontconfig, so the library is named, not a call.)
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libfontconfig.so\n";
}
extern "C" const char* __lsan_default_options() { return "print_suppressions=0"; }
