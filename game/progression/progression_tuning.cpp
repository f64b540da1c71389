// Reading the score and milestone tuning files through the resource root.
#include "game/progression/progression_tuning.h"

#include <optional>
#include <string>

#include "engine/core/log.h"
#include "engine/res/resources.h"
#include "game/progression/stats_manager.h"

namespace popfall {
namespace {

// The file's text, or nothing (and an information line) when it is absent.
std::optional<std::string> ReadTuning(engine::Resources& resources, std::string_view path) {
  auto file = resources.FindTextFile(path);
  if (!file) {
    engine::Log::Info("No " + std::string(path) + " in the resources; using the built-in values");
    return std::nullopt;
  }
  return resources.LoadText(path);
}

}  // namespace

ScoreTuning LoadScoreTuning(engine::Resources& resources) {
  auto text = ReadTuning(resources, ScoreTuning::FILE);
  return text ? ParseScoreTuning(*text, ScoreTuning::FILE) : ScoreTuning{};
}

StatCollections LoadStatMilestones(engine::Resources& resources) {
  auto text = ReadTuning(resources, StatsManager::MILESTONES_TUNING);
  return text ? ParseStatMilestones(*text, StatsManager::MILESTONES_TUNING, StatsManager::MILESTONES_PER_STAT)
              : DefaultStatCollections();
}

}  // namespace popfall
