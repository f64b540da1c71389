// Reading the remote addresses from the merged remote settings.
#include "game/services/remote_addresses.h"

#include "engine/core/log.h"
#include "engine/net/url.h"

namespace popfall {
namespace {

// Turns the merged remote settings into a RemoteAddresses, using one Group for each top-level
// member it reads. A Group checks the member's shape once, Field checks a value's kind, and
// Address adds the web-address test before writing to its target. A value that fails is logged
// with its place and skipped, so the target keeps its default and the remaining fields are still
// read.
struct AddressField {
  const char* name;
  std::string RemoteAddresses::*target;
};

// One group of the settings ("legal": {...}) read field by field, so that one
// bad address leaves the others of its group usable.
class Group {
 public:
  // The Group keeps a pointer into config, so config must outlive it and stay unchanged. An absent
  // or null member is silent: node_ stays null and Field then returns nothing for any name.
  Group(const nlohmann::json& config, const char* member, std::string place)
      : member_(member), place_(std::move(place)) {
    if (!config.is_object() || !config.contains(member) || config[member].is_null()) return;
    if (!config[member].is_object()) {
      engine::Log::Error(place_ + ": " + member_ + ": expected an object of settings; none of them is used");
      return;
    }
    node_ = &config[member];
  }

  const nlohmann::json* Field(const char* name, const char* expected, bool (nlohmann::json::*isKind)() const) const {
    if (!node_ || !node_->contains(name)) return nullptr;
    const nlohmann::json& value = (*node_)[name];
    if ((value.*isKind)()) return &value;
    engine::Log::Error(place_ + ": " + member_ + "." + name + ": expected " + expected + ", got " +
                       value.type_name() + "; not used");
    return nullptr;
  }

  void Address(const char* name, std::string& out) const {
    const nlohmann::json* value = Field(name, "an address (text)", &nlohmann::json::is_string);
    if (!value) return;
    std::string url = value->get<std::string>();
    // An empty address skips the check and overwrites the target, so a setting can switch an
    // address off; a refused one leaves the target as it was.
    if (!url.empty() && !IsWebAddress(url)) {
      engine::Log::Error(place_ + ": " + member_ + "." + name + ": '" + url +
                         "' is not an http:// or https:// address; nothing is sent there");
      return;
    }
    out = std::move(url);
  }

 private:
  std::string member_;
  std::string place_;
  const nlohmann::json* node_ = nullptr;
};

}  // namespace

bool IsWebAddress(std::string_view url) {
  const auto parsed = engine::ParseUrl(url);
  return parsed && !parsed->host.empty();
}

RemoteAddresses RemoteAddresses::FromRemoteConfig(const nlohmann::json& config,
                                                  const std::function<std::string(std::string_view)>& placeOf) {
  RemoteAddresses out;
  const Group legal(config, "legal", placeOf("legal"));
  legal.Address("configUrl", out.legalConfigUrl);
  legal.Address("privacyUrl", out.privacyUrl);
  legal.Address("termsUrl", out.termsUrl);
  legal.Address("siteUrl", out.siteUrl);

  const Group ads(config, "ads", placeOf("ads"));
  ads.Address("configUrl", out.adConfigUrl);
  // With no usable gameName the struct's default name stays.
  if (const nlohmann::json* name = ads.Field("gameName", "a name (text)", &nlohmann::json::is_string))
    out.adGameName = name->get<std::string>();
  if (const nlohmann::json* apps = ads.Field("installedPackages", "a list of package names", &nlohmann::json::is_array)) {
    for (const nlohmann::json& app : *apps)
      if (app.is_string()) out.installedPackages.push_back(app.get<std::string>());
    // Logged once however many entries were dropped: of three entries with one number among them,
    // two are kept, and 2 against 3 brings the message.
    if (out.installedPackages.size() != apps->size())
      engine::Log::Error(placeOf("ads") + ": ads.installedPackages: only the texts of the list are used");
  }

  const Group video(config, "video", placeOf("video"));
  video.Address("serverUrl", out.videoServerUrl);
  return out;
}

}  // namespace popfall
