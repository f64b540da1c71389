// Splitting http(s) addresses into the parts a connection needs.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine {

struct Url {
  std::string scheme;  // "http" or "https", lower case
  std::string host;    // name or address, IPv6 without brackets
  int port = 0;        // explicit, or the scheme's default
  std::string target;  // path and query, at least "/"; the #fragment is dropped
};

// Nothing for anything but a well-formed http or https address.
std::optional<Url> ParseUrl(std::string_view text);

}  // namespace engine
