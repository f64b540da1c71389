// Reducing a page of markup to headings, paragraphs and links.
#include "game/startup/legal_text.h"

#include <cctype>
#include <cstdint>

#include <nlohmann/json.hpp>

namespace popfall {
namespace {

// Reads a page once from left to right and sorts it into blocks of text and a list of links.
// Reader gathers raw characters; a tag that starts or ends a block calls EndBlock, which cleans
// the gathered text, stores it and resets the state for the next one. Link text is gathered apart
// and joined to its block when the link closes. FindFragment then works on the finished document,
// matching an address's fragment to a heading.
std::string Lower(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// Zero, surrogates and values past 0x10FFFF become U+FFFD, so a numeric reference cannot put an
// invalid character in the text. 0x2014 takes the three-byte branch and gives E2 80 94.
void AppendUtf8(std::string& out, std::uint32_t cp) {
  if (cp == 0 || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = 0xFFFD;
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

// "&amp;" at `at`: appends its character and returns the length read, or 0 when it is no reference.
std::size_t DecodeReference(std::string_view s, std::size_t at, std::string& out) {
  const std::size_t end = s.find(';', at);
  // A reference is at most ten characters before its semicolon, so a plain ampersand with a
  // semicolon somewhere later in the sentence stays text.
  if (end == std::string_view::npos || end - at > 10) return 0;
  const std::string_view name = s.substr(at + 1, end - at - 1);
  struct Named {
    const char* name;
    std::uint32_t cp;
  };
  // Names are matched with their case. nbsp becomes an ordinary space, which lets Clean collapse
  // it with its neighbours.
  static constexpr Named NAMED[] = {{"amp", '&'},     {"lt", '<'},        {"gt", '>'},      {"quot", '"'},
                                    {"apos", '\''},   {"nbsp", ' '},      {"copy", 0xA9},   {"reg", 0xAE},
                                    {"hellip", 0x2026}, {"ndash", 0x2013}, {"mdash", 0x2014}, {"rsquo", 0x2019},
                                    {"lsquo", 0x2018}, {"ldquo", 0x201C}, {"rdquo", 0x201D}};
  for (const Named& n : NAMED)
    if (name == n.name) {
      AppendUtf8(out, n.cp);
      return end - at + 1;
    }
  if (name.size() >= 2 && name[0] == '#') {
    const bool hex = name[1] == 'x' || name[1] == 'X';
    const std::string_view digits = name.substr(hex ? 2 : 1);
    if (digits.empty()) return 0;
    std::uint32_t cp = 0;
    for (char c : digits) {
      const int d = std::isdigit(static_cast<unsigned char>(c)) ? c - '0'
                    : hex && std::isxdigit(static_cast<unsigned char>(c))
                        ? std::tolower(static_cast<unsigned char>(c)) - 'a' + 10
                        : -1;
      if (d < 0) return 0;
      cp = cp * (hex ? 16 : 10) + static_cast<std::uint32_t>(d);
      if (cp > 0x10FFFF) cp = 0x110000;  // stays out of range, never overflows
    }
    AppendUtf8(out, cp);
    return end - at + 1;
  }
  return 0;
}

// The value of one attribute inside a tag's text ("a href='x' id=y").
std::string Attribute(std::string_view tag, std::string_view name) {
  // The name is looked up in the lowered copy, but the value is cut from the original at the same
  // positions, so addresses and ids keep their case.
  const std::string lower = Lower(tag);
  std::size_t at = 0;
  while ((at = lower.find(name, at)) != std::string::npos) {
    // Whitespace must come before the name, or asking for "id" would find the end of "data-id".
    const bool startsWord = at > 0 && std::isspace(static_cast<unsigned char>(lower[at - 1]));
    std::size_t i = at + name.size();
    while (i < lower.size() && std::isspace(static_cast<unsigned char>(lower[i]))) ++i;
    if (!startsWord || i >= lower.size() || lower[i] != '=') {
      at += name.size();
      continue;
    }
    ++i;
    while (i < tag.size() && std::isspace(static_cast<unsigned char>(tag[i]))) ++i;
    if (i >= tag.size()) return {};
    if (tag[i] == '"' || tag[i] == '\'') {
      const std::size_t close = tag.find(tag[i], i + 1);
      // Without a closing quote the value runs to the end of the tag.
      return std::string(tag.substr(i + 1, close == std::string_view::npos ? std::string_view::npos : close - i - 1));
    }
    std::size_t j = i;
    while (j < tag.size() && !std::isspace(static_cast<unsigned char>(tag[j])) && tag[j] != '>') ++j;
    return std::string(tag.substr(i, j - i));
  }
  return {};
}

// Whitespace collapsed to single spaces, trimmed, and any byte that is not UTF-8 replaced.
std::string Clean(const std::string& raw) {
  std::string collapsed;
  bool space = false;
  for (char c : raw) {
    if (std::isspace(static_cast<unsigned char>(c))) {
      // A space is only noted here and written before the next visible character, so none is left
      // at either end: "  a \n b " becomes "a b".
      space = !collapsed.empty();
      continue;
    }
    if (space) collapsed += ' ';
    space = false;
    collapsed += c;
  }
  // The JSON writer replaces bytes that are not UTF-8; reading its output back gives clean text.
  const std::string quoted = nlohmann::json(collapsed).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  return nlohmann::json::parse(quoted).get<std::string>();
}

class Reader {
 public:
  // Good for one page only, since the result is moved out of the reader at the end.
  DocumentText Read(std::string_view page) {
    // The cut may fall inside a character or a tag. Clean replaces the broken character, and Tag
    // drops a tag that never closes.
    if (page.size() > DOCUMENT_TEXT_LIMIT) page = page.substr(0, DOCUMENT_TEXT_LIMIT);
    std::size_t i = 0;
    while (i < page.size()) {
      const char c = page[i];
      if (c == '<') {
        i = Tag(page, i);
      } else if (c == '&') {
        // The decoded character goes straight to the text and is not scanned again, so "&lt;p&gt;"
        // shows as <p> and starts no paragraph.
        const std::size_t used = DecodeReference(page, i, Current());
        if (used == 0) Current() += '&';
        i += used == 0 ? 1 : used;
      } else {
        Current() += c;
        ++i;
      }
    }
    // Stores text that no closing tag followed.
    EndBlock();
    return std::move(doc_);
  }

 private:
  std::string& Current() { return linkOpen_ ? linkText_ : text_; }

  // Returns the position to read on from, which lies past `at`, so Read moves forward on each tag.
  std::size_t Tag(std::string_view page, std::size_t at) {
    // Comments are handled before the search for '>', as they may hold one themselves: "<!-- a > b
    // -->" must be skipped whole.
    if (page.compare(at, 4, "<!--") == 0) {
      const std::size_t end = page.find("-->", at + 4);
      return end == std::string_view::npos ? page.size() : end + 3;
    }
    const std::size_t end = page.find('>', at + 1);
    if (end == std::string_view::npos) return page.size();  // an unclosed tag ends the page
    const std::string_view inside = page.substr(at + 1, end - at - 1);
    const bool closing = !inside.empty() && inside[0] == '/';
    std::size_t n = closing ? 1 : 0;
    while (n < inside.size() && std::isalnum(static_cast<unsigned char>(inside[n]))) ++n;
    const std::string name = Lower(inside.substr(closing ? 1 : 0, n - (closing ? 1 : 0)));
    // The content of these elements is not document text, so reading resumes after their closing
    // tag; without one, the rest of the page is dropped.
    if (!closing && (name == "script" || name == "style" || name == "head" || name == "title")) {
      const std::string lower = Lower(page.substr(end));
      const std::size_t close = lower.find("</" + name);
      if (close == std::string::npos) return page.size();
      // `close` counts from `end`, where the lowered copy begins, so the two are added to get a
      // position in the page.
      const std::size_t closeEnd = page.find('>', end + close);
      return closeEnd == std::string_view::npos ? page.size() : closeEnd + 1;
    }
    if (name.size() == 2 && name[0] == 'h' && name[1] >= '1' && name[1] <= '6') {
      // Must come first: EndBlock resets the kind, level and id that are set below. On a closing
      // tag it is what stores the heading.
      EndBlock();
      if (!closing) {
        kind_ = DocumentBlock::Kind::Heading;
        level_ = name[1] - '0';
        id_ = Attribute(inside, "id");
      }
    } else if (name == "p" || name == "div" || name == "section" || name == "ul" || name == "ol" ||
               name == "table" || name == "tr" || name == "blockquote") {
      // Opening and closing tags both end a block; nested ones leave no empty blocks, as EndBlock
      // skips blank text.
      EndBlock();
    } else if (name == "li") {
      EndBlock();
      if (!closing) kind_ = DocumentBlock::Kind::ListItem;
    } else if (name == "br") {
      text_ += ' ';
    } else if (name == "a") {
      if (!closing) {
        // A link still open when another begins is finished first, so its text and address are not
        // mixed with the new one's.
        CloseLink();
        href_ = Attribute(inside, "href");
        linkOpen_ = true;
      } else {
        CloseLink();
      }
    }
    return end + 1;
  }

  // The text joins its block whatever the address is; only the list of links is selective. It
  // leaves out empty addresses and jumps within the page, keeps the first of several links to one
  // address, and labels a link without text with the address itself.
  void CloseLink() {
    if (!linkOpen_) return;
    linkOpen_ = false;
    text_ += linkText_;
    const std::string text = Clean(linkText_);
    linkText_.clear();
    const std::string href = Clean(href_);
    if (href.empty() || href[0] == '#') return;
    for (const DocumentLink& link : doc_.links)
      if (link.href == href) return;
    doc_.links.push_back({text.empty() ? href : text, href});
  }

  void EndBlock() {
    // A link left open is closed here, or its text would be missing from this block and land in a
    // later one.
    CloseLink();
    std::string text = Clean(text_);
    if (!text.empty()) doc_.blocks.push_back({kind_, kind_ == DocumentBlock::Kind::Heading ? level_ : 0, Clean(id_), std::move(text)});
    text_.clear();
    id_.clear();
    kind_ = DocumentBlock::Kind::Paragraph;
    level_ = 0;
  }

  DocumentText doc_;
  std::string text_, linkText_, href_, id_;
  bool linkOpen_ = false;
  DocumentBlock::Kind kind_ = DocumentBlock::Kind::Paragraph;
  int level_ = 0;
};

// Brings a fragment and a heading to one form: "terms-of-use" and "Terms of Use" both give
// "termsofuse". Bytes from 0x80 up are kept, so headings in other scripts do not shrink to
// nothing.
std::string Squash(std::string_view text) {
  std::string out;
  for (char c : text)
    if (std::isalnum(static_cast<unsigned char>(c)) || static_cast<unsigned char>(c) >= 0x80)
      out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

}  // namespace

DocumentText StripMarkup(std::string_view page) { return Reader().Read(page); }

// Returns an index into document.blocks. All headings are tried by exact id before any is tried by
// its text, so an id wins even over an earlier heading whose words match.
std::optional<std::size_t> FindFragment(const DocumentText& document, std::string_view url) {
  const std::size_t hash = url.rfind('#');
  if (hash == std::string_view::npos || hash + 1 >= url.size()) return std::nullopt;
  const std::string_view fragment = url.substr(hash + 1);
  for (std::size_t i = 0; i < document.blocks.size(); ++i)
    if (document.blocks[i].kind == DocumentBlock::Kind::Heading && document.blocks[i].id == fragment) return i;
  const std::string wanted = Squash(fragment);
  // A fragment of punctuation alone squashes to nothing and would match the first heading that
  // does the same.
  if (wanted.empty()) return std::nullopt;
  for (std::size_t i = 0; i < document.blocks.size(); ++i)
    if (document.blocks[i].kind == DocumentBlock::Kind::Heading && Squash(document.blocks[i].text) == wanted) return i;
  return std::nullopt;
}

}  // namespace popfall
