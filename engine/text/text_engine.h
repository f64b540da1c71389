// The text engine: lays out text with bidirectional order, a font per script
// with fallback, Thai word breaks and the label fit rule, over Pango with its
// FreeType backend. Fonts are opened the first time text is laid out, from a
// private font set holding only the game's faces: nothing reads the system's
// font configuration or scans its fonts.
#pragma once

#include <filesystem>
#include <memory>
#include <vector>

#include "engine/text/text_layout.h"

namespace engine {

class TextEngine {
 public:
  explicit TextEngine(std::vector<std::filesystem::path> fontDirs);
  ~TextEngine();
  TextEngine(const TextEngine&) = delete;
  TextEngine& operator=(const TextEngine&) = delete;

  // Lays the request out; with fit it applies the label rule. With no fonts at
  // all the layout is empty and the first call logs which folders were searched.
  // Bytes that are not UTF-8 are shown as U+FFFD, logged, and counted as
  // missing glyphs; glyph offsets then refer to the repaired text.
  TextLayout Layout(const TextRequest& request);
  // Opens the fonts if that has not happened yet; false when none was found.
  bool HasFonts();

 private:
  TextLayout LayoutValid(const TextRequest& request);

  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// Would this label show whole in this language at this size inside a rect of
// `rect` pixels (0 for no limit on an axis), and does every glyph exist? The
// same rule and fonts as the screen.
TextMetrics FitLabel(TextEngine& engine, std::string_view text, TextLanguage language, float pixelSize, Vec2 rect,
                     bool bold = false, TextFont font = TextFont::Regular);

}  // namespace engine
