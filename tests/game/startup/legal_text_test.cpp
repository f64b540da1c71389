// A legal page reduced to plain text: headings kept, links listed, and
// nothing of its markup, scripts or broken bytes reaching the screen.
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "game/startup/legal_text.h"

namespace popfall {
namespace {

using Kind = DocumentBlock::Kind;

// Compares whole lists of blocks and links, so an extra or empty block fails as surely as a wrong
// one. A block is its kind, heading level, id and text, with level 0 for all but headings.
TEST(LegalText, MarkupBecomesHeadingsParagraphsAndLinks) {
  struct Case {
    const char* name;
    std::string page;
    std::vector<DocumentBlock> blocks;
    std::vector<DocumentLink> links;
  };
  // Some expectations are easy to misread. The no-break space folds into the space beside it.
  // &#1114112; is 0x110000, one past the last Unicode code point, and becomes U+FFFD as &#0; does.
  // Each stray byte gets its own U+FFFD. A repeated address keeps the text of its first link, and
  // links left out of the list still leave their words in the paragraph.
  const Case cases[] = {
      {"headings and paragraphs",
       "<h1>Terms</h1><p>First   line\n of text.</p><h2 id=\"ads\">Ads</h2><p>More.</p>",
       {{Kind::Heading, 1, "", "Terms"}, {Kind::Paragraph, 0, "", "First line of text."},
        {Kind::Heading, 2, "ads", "Ads"}, {Kind::Paragraph, 0, "", "More."}},
       {}},
      {"scripts, styles, comments and the head are dropped",
       "<html><head><title>T</title><style>p{}</style></head><body><script>alert('x<p>')</script>"
       "<!-- <p>hidden</p> --><p>Shown</p></body></html>",
       {{Kind::Paragraph, 0, "", "Shown"}},
       {}},
      {"character references are decoded, unknown ones kept",
       "<p>&lt;b&gt; &amp; &#233;&#x263A; &nbsp;&bogus; &#0; &#1114112;</p>",
       {{Kind::Paragraph, 0, "", "<b> & é☺ &bogus; \uFFFD \uFFFD"}},
       {}},
      {"links listed once each, fragments and empty ones left out",
       "<p>See <a href='https://a.example/p'>the policy</a>, <a href=\"https://a.example/p\">again</a>,"
       " <a href=#top>top</a> and <a>nothing</a>.</p><ul><li>One</li><li><a href=/rel>Rel</a></li></ul>",
       {{Kind::Paragraph, 0, "", "See the policy, again, top and nothing."},
        {Kind::ListItem, 0, "", "One"}, {Kind::ListItem, 0, "", "Rel"}},
       {{"the policy", "https://a.example/p"}, {"Rel", "/rel"}}},
      {"unclosed tags end the page without a crash", "<p>Start</p><a href=\"https://x", {{Kind::Paragraph, 0, "", "Start"}}, {}},
      {"bytes that are not UTF-8 are replaced", std::string("<p>ok \xff\xfe end</p>"),
       {{Kind::Paragraph, 0, "", "ok \uFFFD\uFFFD end"}}, {}},
      {"plain text is one paragraph", "Just text, no tags.", {{Kind::Paragraph, 0, "", "Just text, no tags."}}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const DocumentText text = StripMarkup(c.page);
    EXPECT_EQ(text.blocks, c.blocks);
    EXPECT_EQ(text.links, c.links);
  }
}

// The result is an index into all the blocks, paragraphs included: Privacy is 0 and its text 1, so
// the heading with an id is 2 and Contact Us is 4. That one has no id and is found by its text in
// lower case with a hyphen for the space. An unknown fragment and an address without one both give
// no index.
TEST(LegalText, AFragmentFindsItsHeadingByIdOrByText) {
  const DocumentText text =
      StripMarkup("<h1>Privacy</h1><p>x</p><h2 id=\"what-we-send\">What we send</h2><p>y</p><h2>Contact Us</h2>");
  EXPECT_EQ(FindFragment(text, "https://a.example/privacy#what-we-send"), 2u);
  EXPECT_EQ(FindFragment(text, "https://a.example/privacy#contact-us"), 4u);
  EXPECT_EQ(FindFragment(text, "https://a.example/privacy#missing"), std::nullopt);
  EXPECT_EQ(FindFragment(text, "https://a.example/privacy"), std::nullopt);
  EXPECT_EQ(FindFragment(text, "https://a.example/privacy#';alert(1)//"), std::nullopt);
}

TEST(LegalText, TheShippedDocumentsReadWhole) {
  for (const char* file : {"/Legal/privacy.html", "/Legal/terms.html"}) {
    SCOPED_TRACE(file);
    std::ifstream in(std::string(POPFALL_SOURCE_RESOURCES) + file);
    std::stringstream page;
    page << in.rdbuf();
    const DocumentText text = StripMarkup(page.str());
    // A file that can't be opened reads as an empty page, so this also catches a wrong resource
    // path and protects the look at blocks[0] below.
    ASSERT_GE(text.blocks.size(), 6u);
    EXPECT_EQ(text.blocks[0].kind, Kind::Heading);
    // The test looks at the decoded text, so a shipped page that writes &lt; on purpose would fail
    // here as well; these documents have to do without the sign.
    for (const DocumentBlock& block : text.blocks) EXPECT_EQ(block.text.find('<'), std::string::npos) << block.text;
    EXPECT_FALSE(text.links.empty());
  }
}

}  // namespace
}  // namespace popfall
