// A deliberately strict URL reader: remote addresses come from settings, and a
// typo there should fail loudly rather than reach some other host.
#include "engine/net/url.h"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace engine {

std::optional<Url> ParseUrl(std::string_view text) {
  Url url;
  size_t sep = text.find("://");
  if (sep == std::string_view::npos) return std::nullopt;
  url.scheme = std::string(text.substr(0, sep));
  std::transform(url.scheme.begin(), url.scheme.end(), url.scheme.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  if (url.scheme == "http") url.port = 80;
  else if (url.scheme == "https") url.port = 443;
  else return std::nullopt;

  std::string_view rest = text.substr(sep + 3);
  if (size_t hash = rest.find('#'); hash != std::string_view::npos) rest = rest.substr(0, hash);
  size_t authorityEnd = rest.find_first_of("/?");
  std::string_view authority = rest.substr(0, authorityEnd);
  std::string_view target =
      authorityEnd == std::string_view::npos ? std::string_view() : rest.substr(authorityEnd);
  if (authority.empty() || authority.find('@') != std::string_view::npos) return std::nullopt;

  std::string_view portText;
  // An IPv6 address contains colons, so the port is looked for only after the bracket. In
  // "[::1]:8080" close is 4, the host "::1" and the remainder ":8080"; close == 1 means empty
  // brackets.
  if (authority.front() == '[') {
    size_t close = authority.find(']');
    if (close == std::string_view::npos || close == 1) return std::nullopt;
    url.host = std::string(authority.substr(1, close - 1));
    std::string_view after = authority.substr(close + 1);
    if (!after.empty()) {
      if (after.front() != ':') return std::nullopt;
      portText = after.substr(1);
      if (portText.empty()) return std::nullopt;
    }
  } else {
    size_t colon = authority.find(':');
    url.host = std::string(authority.substr(0, colon));
    if (colon != std::string_view::npos) {
      portText = authority.substr(colon + 1);
      if (portText.empty()) return std::nullopt;
    }
    if (url.host.empty() || url.host.find_first_of(" \t\r\n") != std::string::npos)
      return std::nullopt;
  }
  if (!portText.empty()) {
    int port = 0;
    auto [end, ec] = std::from_chars(portText.data(), portText.data() + portText.size(), port);
    // The number must use up the whole text: "80x" stops early, "1:2" stops at the second colon,
    // and a value too big for int sets ec.
    if (ec != std::errc() || end != portText.data() + portText.size() || port < 1 || port > 65535)
      return std::nullopt;
    url.port = port;
  }

  url.target = target.empty() ? "/" : std::string(target);
  if (url.target.front() == '?') url.target.insert(0, "/");
  return url;
}

}  // namespace engine
