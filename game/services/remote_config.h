// The remote settings (server addresses): the shipped Tuning/remote.json with
// the members of a --config file laid over it.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace popfall {

inline constexpr std::string_view REMOTE_CONFIG = "Tuning/remote.json";

struct ConfigText {
  std::string fileName;
  std::string text;
};

// Each top-level member of the override replaces the shipped one. A file that
// is not a JSON object throws DataError naming the file and line.
nlohmann::json MergeRemoteConfig(const std::optional<ConfigText>& shipped, const std::optional<ConfigText>& override);

// Where a top-level member of the merge came from, for its messages:
// "mine.json:3" (the override when it has the member, else the shipped file),
// or the file alone when neither names it.
std::string RemoteConfigPlace(const std::optional<ConfigText>& shipped, const std::optional<ConfigText>& override,
                              std::string_view member);

}  // namespace popfall
