// The display-ad configuration served at the "ads" address: this game's entry
// (its ad unit, promo and the thresholds of its key-value bands), the maker's
// sibling apps, and the house ads the game draws in its banner slot, between
// rounds and in native slots. Read from a checked answer; every fault names
// the member it is in.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/services/remote_answer.h"

namespace popfall {

inline constexpr std::int32_t UNLIMITED_APPS = -1;

struct DFPGameConfiguration {
  std::string GameName, PropertyName, SchemeName, AdUnitId, Promo, PackageName;
  std::vector<std::int32_t> TimesPlayedThresholds, TimeSpentThresholds, MoneySpentThresholds;
};

enum class AdKind { Banner, Interstitial, Native };
const char* AdKindName(AdKind kind);

// One house ad: an image (a resource path the game draws, or a PNG fetched
// from an address), a line of text and the address a tap offers to open.
struct HouseAd {
  std::string Id;
  std::string Image;     // "Ads/Sunrise": resources/Ads/Sunrise.png or a generated sprite
  std::string ImageUrl;  // http(s) address of a PNG
  std::string Text;
  std::string Target;  // https only
  std::vector<AdKind> Kinds;
  // Band keys ("timesplayed_2") a request must carry for this ad; none: any request.
  std::vector<std::string> Audience;
  // Native template ids this ad fills ("BigImage"); empty: every template.
  std::vector<std::string> Templates;
};

struct DFPConfiguration {
  std::string Version;
  std::vector<DFPGameConfiguration> GameConfigs;
  std::int32_t MaxInstalledApps = UNLIMITED_APPS;
  std::vector<HouseAd> HouseAds;
};

struct DFPConfigRead {
  std::optional<DFPConfiguration> config;
  std::string fault;  // the first fault, naming its member ("data.GameConfigs[1].Promo: ...")
};

// Reads an answer body's JSON: {"data": {...}}.
DFPConfigRead ReadDFPConfiguration(const nlohmann::json& answer);

// The shape the remote check applies (64 KiB, 3 s): the whole reader and an
// entry for `gameName`, so an answer that could not serve is never stored.
RemoteAnswerShape DFPConfigurationShape(const std::string& gameName);

// The band of `value` over ascending thresholds t[0..n-1], as the ad server
// is told it: "0" at or below the first threshold, "i" where t[i] <= value <
// t[i+1], the last index above the last; with no thresholds the value itself.
std::string Band(std::int32_t value, const std::vector<std::int32_t>& thresholds);

// This game's entry: the first whose GameName equals `gameName` exactly.
const DFPGameConfiguration* FindGameConfig(const DFPConfiguration& config, std::string_view gameName);

}  // namespace popfall
