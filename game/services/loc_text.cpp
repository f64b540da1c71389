// Placeholder substitution and UTF-8 upper-casing.
#include "game/services/loc_text.h"

#include <cstdint>

namespace popfall {

// Handles the placeholders and upper case of localised labels. ReplacePlaceholders fills in "[n]"
// marks, PlaceholdersIn lists them for comparison, and ToUpperCase runs each character through
// Decode, UpperOf and Encode. The functions share no state.
std::string ReplacePlaceholders(std::string text, const std::vector<std::string>& substitutes) {
  for (std::size_t i = 0; i < substitutes.size(); ++i) {
    const std::string placeholder = "[" + std::to_string(i) + "]";
    std::size_t at = 0;
    while ((at = text.find(placeholder, at)) != std::string::npos) {
      text.replace(at, placeholder.size(), substitutes[i]);
      // Skips the inserted text, so a substitute that contains its own placeholder cannot loop
      // forever. Later passes do scan it.
      at += substitutes[i].size();
    }
  }
  return text;
}

std::set<int> PlaceholdersIn(std::string_view text) {
  std::set<int> found;
  for (std::size_t open = text.find('['); open != std::string_view::npos; open = text.find('[', open + 1)) {
    std::size_t end = open + 1;
    int number = 0;
    // Reads at most six digits, which keeps number within int. In "[1234567]" the scan stops at
    // the 7, which is not a bracket, so nothing is recorded.
    while (end < text.size() && text[end] >= '0' && text[end] <= '9' && end - open <= 6)
      number = number * 10 + (text[end++] - '0');
    if (end > open + 1 && end < text.size() && text[end] == ']') found.insert(number);
  }
  return found;
}

namespace {

char32_t UpperOf(char32_t c) {
  if (c >= U'a' && c <= U'z') return c - 32;
  if ((c >= 0xE0 && c <= 0xFE && c != 0xF7)) return c - 32;  // Latin-1: à..þ except ÷
  if (c == 0xFF) return 0x178;                                 // ÿ
  if (c >= 0x100 && c <= 0x17F) {                              // Latin Extended-A pairs
    // In these two ranges the capital has the odd code, elsewhere in the block the even one: 0x13A
    // becomes 0x139, and 0x101 becomes 0x100.
    bool oddUpper = (c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E);
    // The parity rule below would otherwise turn 0x131 into 0x130 and 0x149 into 0x148, which are
    // different letters.
    if (c == 0x131 || c == 0x138 || c == 0x149 || c == 0x17F) return c;  // no simple pair
    if (oddUpper ? (c % 2 == 0) : (c % 2 == 1)) return c - 1;
    return c;
  }
  if (c >= 0x430 && c <= 0x44F) return c - 32;  // Cyrillic а..я
  if (c >= 0x450 && c <= 0x45F) return c - 80;  // ѐ..џ
  return c;
}

// One code point from text at i, or nothing (and i unchanged) for a malformed sequence.
bool Decode(std::string_view text, std::size_t& i, char32_t& out, std::size_t& length) {
  auto byte = [&](std::size_t k) { return static_cast<std::uint8_t>(text[k]); };
  std::uint8_t lead = byte(i);
  // The high bits of the lead byte give the length. A continuation byte in lead position gives 0
  // and is refused.
  length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
  if (length == 0 || i + length > text.size()) return false;
  // The mask keeps the payload bits of the lead: 0x1F, 0x0F or 0x07 for two, three or four bytes.
  // D1 8F gives 0x11 and 0x0F, together 0x44F.
  out = length == 1 ? lead : lead & (0x7F >> length);
  for (std::size_t k = 1; k < length; ++k) {
    if ((byte(i + k) & 0xC0) != 0x80) return false;
    out = (out << 6) | (byte(i + k) & 0x3F);
  }
  return true;
}

void Encode(char32_t c, std::string& out) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

}  // namespace

std::string ToUpperCase(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  std::size_t i = 0;
  while (i < text.size()) {
    char32_t c = 0;
    std::size_t length = 0;
    if (!Decode(text, i, c, length)) {
      // Copies one byte and tries again at the next, so a valid character after a broken lead byte
      // is still converted.
      out += text[i++];
      continue;
    }
    char32_t upper = UpperOf(c);
    if (upper == c)
      out.append(text.substr(i, length));
    else
      Encode(upper, out);
    i += length;
  }
  return out;
}

}  // namespace popfall
