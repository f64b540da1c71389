// A legal document's page reduced to what the in-game viewer shows: headings
// and paragraphs of plain text, and the list of its links. No markup is ever
// run: scripts, styles and comments are dropped, tags are removed, character
// references are decoded.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace popfall {

struct DocumentBlock {
  enum class Kind { Heading, Paragraph, ListItem };
  Kind kind = Kind::Paragraph;
  int level = 0;       // 1-6 for a heading
  std::string id;      // the heading's id attribute, for #fragment links
  std::string text;    // plain text, whitespace collapsed, valid UTF-8
  bool operator==(const DocumentBlock&) const = default;
};

struct DocumentLink {
  std::string text;
  std::string href;
  bool operator==(const DocumentLink&) const = default;
};

struct DocumentText {
  std::vector<DocumentBlock> blocks;
  std::vector<DocumentLink> links;  // in order of appearance, each address once
};

// Longer pages are cut: the viewer shows at most this much text.
inline constexpr std::size_t DOCUMENT_TEXT_LIMIT = 256 * 1024;

DocumentText StripMarkup(std::string_view page);

// The block a "#fragment" of an address points at: the heading with that id,
// else the first heading whose text matches it (case and spaces aside).
std::optional<std::size_t> FindFragment(const DocumentText& document, std::string_view url);

}  // namespace popfall
