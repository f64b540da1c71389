// Reading the display-ad configuration.
#include "game/startup/dfp_configuration.h"

#include <cctype>
#include <limits>

#include "game/services/remote_addresses.h"

namespace popfall {
namespace {

// Turns the JSON of the display-ad configuration into typed structs, or into one fault text that
// names the member at fault. ReadDFPConfiguration makes a Reader whose bool methods are chained
// with && and stop at the first failure; a path such as data.HouseAds[2] is handed down so the
// fault can say where it is. DFPConfigurationShape wraps that same reading as the check on a
// remote answer, so checking and later use agree on what is valid. Threshold order is enforced
// while reading because Band walks the list without sorting it.
constexpr std::size_t MAX_TEXT = 200;
constexpr std::size_t MAX_ENTRIES = 64;

struct Reader {
  std::string fault;

  // Always returns false, so a reader can record a fault and give up in one return. A later fault
  // does not replace the first.
  bool Fail(const std::string& where, const std::string& what) {
    if (fault.empty()) fault = where + ": " + what;
    return false;
  }
  // An optional string member; absent leaves `out` as it is.
  bool String(const nlohmann::json& object, const std::string& where, const char* name, std::string& out,
              std::size_t maxLength = MAX_TEXT) {
    const auto it = object.find(name);
    // Null counts as absent: the member keeps its default and reading goes on.
    if (it == object.end() || it->is_null()) return true;
    if (!it->is_string()) return Fail(where + "." + name, "should be a string, got " + std::string(it->type_name()));
    out = it->get<std::string>();
    // The limit counts bytes, not letters: 200 bytes pass, 201 do not, and an accented letter in
    // UTF-8 takes two or more.
    if (out.size() > maxLength)
      return Fail(where + "." + name, "is " + std::to_string(out.size()) + " bytes long, more than " + std::to_string(maxLength));
    return true;
  }
  bool Integer(const nlohmann::json& node, const std::string& where, std::int32_t& out) {
    // The JSON library holds 3.0 as a floating-point number, so it is refused here although its
    // value is whole.
    if (!node.is_number_integer()) return Fail(where, "should be a whole number, got " + std::string(node.type_name()));
    constexpr std::int64_t LOW = std::numeric_limits<std::int32_t>::min(), HIGH = std::numeric_limits<std::int32_t>::max();
    // Read unsigned first: 2^64-1 read as signed would pass as -1.
    if (node.is_number_unsigned() ? node.get<std::uint64_t>() > static_cast<std::uint64_t>(HIGH)
                                  : node.get<std::int64_t>() < LOW || node.get<std::int64_t>() > HIGH)
      return Fail(where, node.dump() + " is outside 32 bits");
    // The narrowing loses nothing: 2147483647 gets here, 2147483648 has been refused above.
    out = static_cast<std::int32_t>(node.get<std::int64_t>());
    return true;
  }
  // An optional array member: each element read by `each(element, where)`; absent is empty.
  template <typename Each>
  bool Array(const nlohmann::json& object, const std::string& where, const char* name, Each each) {
    const auto it = object.find(name);
    if (it == object.end() || it->is_null()) return true;
    const std::string at = where + "." + name;
    if (!it->is_array()) return Fail(at, "should be an array, got " + std::string(it->type_name()));
    // Checked before an element is read: 64 entries pass, 65 are refused.
    if (it->size() > MAX_ENTRIES) return Fail(at, "has more than " + std::to_string(MAX_ENTRIES) + " entries");
    for (std::size_t i = 0; i < it->size(); ++i)
      if (!each((*it)[i], at + "[" + std::to_string(i) + "]")) return false;
    return true;
  }
  // Whole numbers, each at least the one before (the bands need them in order).
  bool Thresholds(const nlohmann::json& object, const std::string& where, const char* name, std::vector<std::int32_t>& out) {
    return Array(object, where, name, [&](const nlohmann::json& item, const std::string& at) {
      std::int32_t value = 0;
      if (!Integer(item, at, value)) return false;
      // Equal neighbours are allowed: [5, 5, 10] passes, while [5, 3] fails at index 1. The
      // comparison is with the end of `out`, so the caller must hand in an empty vector.
      if (!out.empty() && value < out.back()) return Fail(at, std::to_string(value) + " is below the threshold before it");
      out.push_back(value);
      return true;
    });
  }
  bool Strings(const nlohmann::json& object, const std::string& where, const char* name, std::vector<std::string>& out) {
    return Array(object, where, name, [&](const nlohmann::json& item, const std::string& at) {
      // Stricter than String: a null or empty element is a fault here, not an absent value.
      if (!item.is_string() || item.get<std::string>().empty() || item.get<std::string>().size() > MAX_TEXT)
        return Fail(at, "should be a short string");
      out.push_back(item.get<std::string>());
      return true;
    });
  }
  template <typename Item, typename ReadItem>
  bool List(const nlohmann::json& data, const char* name, std::vector<Item>& out, ReadItem readItem) {
    return Array(data, "data", name, [&](const nlohmann::json& element, const std::string& at) {
      if (!element.is_object()) return Fail(at, "should be an object, got " + std::string(element.type_name()));
      // Each element fills a fresh item with its defaults, which joins the list only once it has
      // been read whole.
      Item item;
      if (!readItem(element, at, item)) return false;
      out.push_back(std::move(item));
      return true;
    });
  }

  // None of these members is required. An entry without a GameName is read with an empty one, and
  // FindGameConfig can then never return it.
  bool Game(const nlohmann::json& o, const std::string& where, DFPGameConfiguration& g) {
    return String(o, where, "GameName", g.GameName) && String(o, where, "PropertyName", g.PropertyName) &&
           String(o, where, "SchemeName", g.SchemeName) && String(o, where, "AdUnitId", g.AdUnitId) &&
           String(o, where, "Promo", g.Promo) && String(o, where, "PackageName", g.PackageName) &&
           Thresholds(o, where, "TimesPlayedThresholds", g.TimesPlayedThresholds) &&
           Thresholds(o, where, "TimeSpentThresholds", g.TimeSpentThresholds) &&
           Thresholds(o, where, "MoneySpentThresholds", g.MoneySpentThresholds);
  }

  bool Kinds(const nlohmann::json& o, const std::string& where, std::vector<AdKind>& out) {
    std::vector<std::string> names;
    if (!Strings(o, where, "Kinds", names)) return false;
    // Strings keeps one name per array element, so i is also the position in the JSON that the
    // fault reports.
    for (std::size_t i = 0; i < names.size(); ++i) {
      bool known = false;
      // The match is exact, case included: "banner" is known, "Banner" is refused.
      for (AdKind kind : {AdKind::Banner, AdKind::Interstitial, AdKind::Native})
        if (names[i] == AdKindName(kind)) out.push_back(kind), known = true;
      if (!known)
        return Fail(where + ".Kinds[" + std::to_string(i) + "]", "'" + names[i] + "' is not banner, interstitial or native");
    }
    // Still empty only when Kinds was absent, null or an empty array, since an unknown name has
    // already returned. Such an ad may fill all three kinds.
    if (out.empty()) out = {AdKind::Banner, AdKind::Interstitial, AdKind::Native};
    return true;
  }

  bool Ad(const nlohmann::json& o, const std::string& where, HouseAd& ad) {
    if (!String(o, where, "Id", ad.Id) || !String(o, where, "Image", ad.Image) ||
        !String(o, where, "ImageUrl", ad.ImageUrl, 2048) || !String(o, where, "Text", ad.Text) ||
        !String(o, where, "Target", ad.Target, 2048) || !Kinds(o, where, ad.Kinds) ||
        !Strings(o, where, "Audience", ad.Audience) || !Strings(o, where, "Templates", ad.Templates))
      return false;
    if (ad.Id.empty()) return Fail(where + ".Id", "is missing");
    // The two sides are equal when both are given or both are missing, so this line demands
    // exactly one image source.
    if (ad.Image.empty() == ad.ImageUrl.empty()) return Fail(where, "needs one of Image (a resource path) and ImageUrl");
    if (!ad.Image.empty() && !IsResourcePath(ad.Image))
      return Fail(where + ".Image", "'" + ad.Image + "' is not a resource path (letters, digits, _ - and / only)");
    if (!ad.ImageUrl.empty() && !IsWebAddress(ad.ImageUrl))
      return Fail(where + ".ImageUrl", "is not an http:// or https:// address");
    // With start position 0, rfind can match only at the very beginning, which makes this a prefix
    // test. An empty Target is allowed.
    if (!ad.Target.empty() && ad.Target.rfind("https://", 0) != 0) return Fail(where + ".Target", "is not an https:// address");
    return true;
  }

  // Accepts "Ads/Sunrise" and refuses "/Ads", "Ads/" and "Ads//Sunrise". A dot is not among the
  // allowed characters, so neither ".." nor a file extension gets through.
  static bool IsResourcePath(std::string_view path) {
    if (path.empty() || path.front() == '/' || path.back() == '/' || path.find("//") != std::string_view::npos) return false;
    for (char c : path)
      if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' || c == '/')) return false;
    return true;
  }
};

}  // namespace

// Reader::Kinds compares the configuration's text with these names, so changing one changes which
// answers are accepted.
const char* AdKindName(AdKind kind) {
  switch (kind) {
    case AdKind::Banner: return "banner";
    case AdKind::Interstitial: return "interstitial";
    case AdKind::Native: return "native";
  }
  return "?";
}

// All or nothing: the result holds either a whole configuration or a fault. A single bad house ad
// therefore refuses the game entries too.
DFPConfigRead ReadDFPConfiguration(const nlohmann::json& answer) {
  DFPConfigRead read;
  Reader r;
  // The order matters: contains guards the [] after it, because [] on a const JSON object requires
  // the key to exist.
  if (!answer.is_object() || !answer.contains("data") || !answer["data"].is_object()) {
    read.fault = "expected an object with an object member 'data'";
    return read;
  }
  const nlohmann::json& data = answer["data"];
  DFPConfiguration config;
  // Members are read in this order and the first failure skips the rest. An absent or null
  // MaxInstalledApps leaves the default UNLIMITED_APPS.
  const bool ok =
      r.String(data, "data", "Version", config.Version) &&
      (!data.contains("MaxInstalledApps") || data["MaxInstalledApps"].is_null() ||
       r.Integer(data["MaxInstalledApps"], "data.MaxInstalledApps", config.MaxInstalledApps)) &&
      r.List(data, "GameConfigs", config.GameConfigs,
             [&r](const nlohmann::json& o, const std::string& where, DFPGameConfiguration& g) { return r.Game(o, where, g); }) &&
      r.List(data, "HouseAds", config.HouseAds,
             [&r](const nlohmann::json& o, const std::string& where, HouseAd& ad) { return r.Ad(o, where, ad); });
  if (!ok) {
    read.fault = r.fault;
    return read;
  }
  read.config = std::move(config);
  return read;
}

RemoteAnswerShape DFPConfigurationShape(const std::string& gameName) {
  RemoteAnswerShape shape{"display-ad configuration", {{"data", JsonKind::Object}}, 64 * 1024, 3.0};
  // The name is captured by value because the check is called after this function has returned. An
  // empty string means the answer is accepted.
  shape.check = [gameName](const nlohmann::json& answer) -> std::string {
    DFPConfigRead read = ReadDFPConfiguration(answer);
    if (!read.config) return read.fault;
    if (!FindGameConfig(*read.config, gameName)) return "data.GameConfigs has no entry with GameName '" + gameName + "'";
    return {};
  };
  return shape;
}

std::string Band(std::int32_t value, const std::vector<std::int32_t>& t) {
  if (t.empty()) return std::to_string(value);
  // The first matching index wins. With {5, 10, 20}, 3 and 5 give "0" through the first condition,
  // 10 gives "1" because 10 <= 10 < 20, and 50 gives "2" as the last index. The last-index test
  // comes before t[i + 1] is read, which keeps that read inside the vector.
  for (std::size_t i = 0; i < t.size(); ++i) {
    if ((t[i] >= value && t[i] == t[0]) || i == t.size() - 1 || (t[i] <= value && value < t[i + 1]))
      return std::to_string(i);
  }
  return std::to_string(t.size() - 1);
}

// The pointer leads into config.GameConfigs, so it holds only while that configuration lives and
// its list is unchanged. An empty name finds nothing, even if an entry has no name.
const DFPGameConfiguration* FindGameConfig(const DFPConfiguration& config, std::string_view gameName) {
  if (gameName.empty()) return nullptr;
  for (const DFPGameConfiguration& game : config.GameConfigs)
    if (game.GameName == gameName) return &game;
  return nullptr;
}

}  // namespace popfall
