// Text checker: lays out every line of the string table in every language with
// the game's text engine and fonts, and prints "file:line: message" for each
// text with a glyph no font has; exit 1 on any, 0 otherwise.
//
//   text_check [RESOURCES]      (default: the source tree's resources/)
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/read_file.h"
#include "engine/text/font_set.h"
#include "engine/text/text_engine.h"
#include "game/core/enum_names.h"
#include "game/services/label_text.h"
#include "game/services/loc_languages.h"
#include "game/services/loc_numbers.h"
#include "game/services/loc_table.h"
#include "game/services/loc_text.h"

namespace {

namespace fs = std::filesystem;
using popfall::Languages;

// Body text: the size most labels are drawn at.
constexpr float BODY_SIZE = 44;

// What a placeholder is filled with on screen: mostly counts and scores.
std::vector<std::string> SampleSubstitutes(const std::string& text, Languages language) {
  std::vector<std::string> values;
  std::set<int> used = popfall::PlaceholdersIn(text);
  int highest = used.empty() ? -1 : *used.rbegin();
  for (int i = 0; i <= highest; ++i) values.push_back(popfall::FormatNumber(1234567 + i * 1111, language));
  return values;
}

// Texts that are not shown as text: the addresses of localised links and the
// resource paths of localised images.
bool IsAddressOrPath(const std::string& text) {
  if (text.rfind("http://", 0) == 0 || text.rfind("https://", 0) == 0) return true;
  return text.find('/') != std::string::npos && text.find(' ') == std::string::npos;
}

std::string CodePoints(const std::string& text, const std::vector<engine::PlacedGlyph>& glyphs) {
  std::string out;
  std::set<uint32_t> seen;
  for (const engine::PlacedGlyph& g : glyphs) {
    if (!g.missing || !seen.insert(g.byteOffset).second) continue;
    // Decode the code point that starts the glyph's cluster.
    auto byte = [&](size_t k) { return k < text.size() ? uint32_t(uint8_t(text[k])) : 0u; };
    size_t i = g.byteOffset;
    uint32_t c = byte(i);
    if (c >= 0xF0) c = ((c & 0x07) << 18) | ((byte(i + 1) & 0x3F) << 12) | ((byte(i + 2) & 0x3F) << 6) | (byte(i + 3) & 0x3F);
    else if (c >= 0xE0) c = ((c & 0x0F) << 12) | ((byte(i + 1) & 0x3F) << 6) | (byte(i + 2) & 0x3F);
    else if (c >= 0xC0) c = ((c & 0x1F) << 6) | (byte(i + 1) & 0x3F);
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, " U+%04X", unsigned(c));
    out += buffer;
  }
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  fs::path resources = argc > 1 ? fs::path(argv[1]) : fs::path(POPFALL_SOURCE_RESOURCES);
  fs::path table = resources / "CSVs" / "Loc_Strings.csv";
  if (!fs::is_regular_file(table)) table.replace_extension(".txt");
  const std::optional<std::string> text = engine::ReadWholeFile(table);
  if (!text) {
    std::printf("%s: the string table could not be read\n", (resources / "CSVs/Loc_Strings.csv").string().c_str());
    return 1;
  }

  engine::TextEngine engine(engine::DefaultFontDirs(resources));
  if (!engine.HasFonts()) {
    std::printf("%s: no fonts found; install fonts-noto-core and fonts-noto-cjk\n", table.string().c_str());
    return 1;
  }
  int faults = 0, laidOut = 0;
  for (const popfall::LocLine& line : popfall::SplitLocTable(*text)) {
    if (line.cells.size() < size_t(popfall::LANGUAGE_COUNT)) continue;  // the validator reports short lines
    if (IsAddressOrPath(line.cells[0])) continue;
    for (const auto& entry : popfall::EnumNames<Languages>::Entries()) {
      const Languages language = entry.value;
      const std::string& cell = line.cells[size_t(language)];
      std::vector<std::string> substitutes = SampleSubstitutes(cell, language);
      // Labels may be upper-cased, and drawn in either weight.
      for (bool upper : {false, true})
        for (bool bold : {false, true}) {
          popfall::LabelTextStyle style = popfall::StyleLabelText(cell, language, BODY_SIZE, upper, substitutes);
          engine::TextRequest request;
          request.text = style.text;
          request.pixelSize = style.fontSize;
          request.font = style.font;
          request.language = style.language;
          request.bold = bold;
          engine::TextLayout layout = engine.Layout(request);
          laidOut++;
          if (layout.metrics().missingGlyphs == 0) continue;
          faults++;
          std::printf("%s:%d: %s (%s%s%s): %d glyph(s) missing:%s\n", table.string().c_str(), line.fileLine,
                      popfall::ToString(language).c_str(), line.key.c_str(), upper ? ", upper case" : "",
                      bold ? ", bold" : "", layout.metrics().missingGlyphs, CodePoints(style.text, layout.Glyphs()).c_str());
        }
    }
  }
  std::printf("text_check: %d layouts, %d with missing glyphs\n", laidOut, faults);
  return faults == 0 ? 0 : 1;
}
