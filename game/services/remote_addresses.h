// The remote addresses the game may ask (legal configuration, the two legal
// documents, the display-ad configuration, the video-ad server) and the
// desktop's answers for the platform questions the ad services ask. All come
// from the remote settings (Tuning/remote.json laid under --config); an empty
// address means nothing is ever sent there.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace popfall {

struct RemoteAddresses {
  // "legal": the configuration with the documents' dates, the documents, and
  // the site the stored texts' relative links resolve against.
  std::string legalConfigUrl, privacyUrl, termsUrl, siteUrl;
  // "ads": the display-ad configuration, this game's entry in it, and the
  // packages the platform reports as installed (a desktop has no app list).
  std::string adConfigUrl;
  std::string adGameName = "Popfall";
  std::vector<std::string> installedPackages;
  // "video": where the video-ad bridge asks for its slot.
  std::string videoServerUrl;

  // Reads the "legal", "ads" and "video" members. A member of the wrong shape,
  // or an address that is neither http:// nor https://, is one error line
  // naming its place (`placeOf(member)`, "remote.json:4") and is left unset.
  static RemoteAddresses FromRemoteConfig(const nlohmann::json& config,
                                          const std::function<std::string(std::string_view member)>& placeOf);
};

// True for an http:// or https:// address with a host.
bool IsWebAddress(std::string_view url);

}  // namespace popfall
