// Merging the shipped remote settings with a command-line override.
#include "game/services/remote_config.h"

#include "game/core/data_error.h"
#include "game/services/tuning_json.h"

namespace popfall {
namespace {

nlohmann::json ParseObject(const ConfigText& file) {
  nlohmann::json doc = TuningJson::Parse(file.text, file.fileName);
  if (!doc.is_object()) throw DataError("expected a JSON object of settings", file.fileName, 1, "");
  return doc;
}

}  // namespace

nlohmann::json MergeRemoteConfig(const std::optional<ConfigText>& shipped, const std::optional<ConfigText>& override) {
  nlohmann::json merged = shipped ? ParseObject(*shipped) : nlohmann::json::object();
  if (override) {
    // Held by name: a loop over the items of a temporary would outlive the document.
    const nlohmann::json overrides = ParseObject(*override);
    for (const auto& [member, value] : overrides.items()) merged[member] = value;
  }
  return merged;
}

std::string RemoteConfigPlace(const std::optional<ConfigText>& shipped, const std::optional<ConfigText>& override,
                              std::string_view member) {
  for (const std::optional<ConfigText>* file : {&override, &shipped}) {
    if (!*file) continue;
    if (const int line = TuningJson::LineOf((*file)->text, member); line > 0)
      return (*file)->fileName + ":" + std::to_string(line);
  }
  if (override) return override->fileName;
  return shipped ? shipped->fileName : std::string(REMOTE_CONFIG);
}

}  // namespace popfall
