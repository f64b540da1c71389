// Reading remote addresses from settings.
#include <gtest/gtest.h>

#include "engine/net/url.h"

namespace engine {
namespace {

// Runs ParseUrl over a table of texts, each with a verdict and, for valid ones, the expected
// parts. Rejected rows keep the default parts, which the loop never compares. The accepted rows
// expect a lower-case scheme, a port taken from the scheme when none is given, no fragment, no
// IPv6 brackets and a target that starts with a slash.
struct UrlCase {
  const char* text;
  bool valid;
  const char* scheme = "";
  const char* host = "";
  int port = 0;
  const char* target = "";
};

TEST(ParseUrl, AcceptsHttpAddressesAndRejectsTheRest) {
  const UrlCase cases[] = {
      {"http://example.org", true, "http", "example.org", 80, "/"},
      {"HTTPS://example.org/legal/terms.html#section-3", true, "https", "example.org", 443,
       "/legal/terms.html"},
      {"http://127.0.0.1:8080/config.json?v=2", true, "http", "127.0.0.1", 8080,
       "/config.json?v=2"},
      {"http://host?x=1", true, "http", "host", 80, "/?x=1"},
      {"http://[::1]:9000/a", true, "http", "::1", 9000, "/a"},
      {"ftp://example.org/file", false},
      {"example.org/config.json", false},
      {"http://", false},
      {"http://host:/a", false},
      {"http://host:70000/", false},
      {"http://host:12ab/", false},
      {"http://user@host/", false},
      {"http://[::1/", false},
      {"", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    auto url = ParseUrl(c.text);
    // An assertion, because a valid row that failed to parse would be dereferenced below.
    ASSERT_EQ(url.has_value(), c.valid);
    if (!c.valid) continue;
    EXPECT_EQ(url->scheme, c.scheme);
    EXPECT_EQ(url->host, c.host);
    EXPECT_EQ(url->port, c.port);
    EXPECT_EQ(url->target, c.target);
  }
}

}  // namespace
}  // namespace engine
