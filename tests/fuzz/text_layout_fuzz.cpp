// Fuzz target: any bytes as a label, in any language, size and rect, lay out
// under the fit rule and rasterise without a crash, and the fit keeps its word:
// a label that fits is inside its rect.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/core/log.h"
#include "engine/text/font_set.h"
#include "engine/text/text_engine.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static engine::TextEngine* textEngine = [] {
    engine::Log::SetLevel(engine::LogLevel::Off);
    return new engine::TextEngine(engine::DefaultFontDirs("/nonexistent"));  // the system's Noto folders
  }();
  if (size < 4) return 0;
  // The first bytes choose the request; the rest is the text.
  static constexpr const char* LANGUAGES[] = {"en", "ar", "th", "ja", "zh-TW", "ko", "ru", "", "he", "de"};
  engine::TextRequest r;
  r.language = engine::TextLanguage(LANGUAGES[data[0] % 10]);
  r.pixelSize = 4 + data[1] % 120;
  r.maxWidth = data[2] % 4 == 0 ? 0 : 20.0f + float(data[2]) * 4;
  r.maxHeight = data[3] % 3 == 0 ? 0 : 10.0f + float(data[3]);
  r.fit = data[0] & 0x80;
  r.bold = data[1] & 0x80;
  r.align = engine::TextAlign(data[2] % 5);
  r.font = data[3] & 0x80 ? engine::TextFont::ExtraSupport : engine::TextFont::Regular;
  r.text = std::string_view(reinterpret_cast<const char*>(data) + 4, std::min<std::size_t>(size - 4, 400));
  engine::TextLayout layout = textEngine->Layout(r);
  const engine::TextMetrics& m = layout.metrics();
  if (r.fit && m.Fits() && ((r.maxWidth > 0 && m.size.x > r.maxWidth + 1) || (r.maxHeight > 0 && m.size.y > r.maxHeight + 1)))
    std::abort();
  for (const engine::PlacedGlyph& g : layout.Glyphs())
    if (g.byteOffset > r.text.size() * 3 + 3) std::abort();  // an offset inside the (repaired) text
  (void)layout.Rasterize();
  return 0;
}
