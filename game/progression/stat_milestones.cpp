// Milestone ladders: the shipped defaults and the tuning-file reader.
#include "game/progression/stat_milestones.h"

#include <string>

#include "game/services/tuning_json.h"

namespace popfall {

std::int32_t StatCollection::GetMilestoneIndex(std::int32_t value) const {
  for (std::size_t i = 0; i < statMilestone.size(); ++i)
    if (statMilestone[i].milestone > value) return static_cast<std::int32_t>(i);
  return static_cast<std::int32_t>(statMilestone.size()) - 1;
}

namespace {

struct Rung {
  std::int32_t milestone;
  std::int32_t pointReward;
};

StatCollection Ladder(LocIDs label, LocIDs description, std::initializer_list<Rung> rungs) {
  StatCollection collection{label, description, {}};
  for (const Rung& r : rungs) collection.statMilestone.push_back({StatTypes::STAT_COUNT, r.milestone, r.pointReward});
  return collection;
}

}  // namespace

StatCollections DefaultStatCollections() {
  // A value pays the first rung above it, so the first threshold is what a
  // round must reach to earn anything. Rewards roughly double per rung.
  return {
      Ladder(LocIDs::EOR_Bonus_HighCombo, LocIDs::EOR_Bonus_HighCombo_Desc,
             {{4, 100}, {8, 250}, {15, 500}, {25, 1000}, {40, 2000}}),
      Ladder(LocIDs::EOR_Bonus_BubblesDropped, LocIDs::EOR_Bonus_BubblesDropped_Desc,
             {{10, 100}, {25, 250}, {50, 500}, {100, 1000}, {200, 2000}}),
      Ladder(LocIDs::EOR_Bonus_LargestPop, LocIDs::EOR_Bonus_LargestPop_Desc,
             {{6, 100}, {10, 250}, {15, 500}, {25, 1000}, {40, 2000}}),
      Ladder(LocIDs::EOR_Bonus_CloseCalls, LocIDs::EOR_Bonus_CloseCalls_Desc,
             {{2, 100}, {5, 250}, {10, 500}, {20, 1000}, {35, 2000}}),
      Ladder(LocIDs::EOR_Bonus_WallBounces, LocIDs::EOR_Bonus_WallBounces_Desc,
             {{1, 100}, {2, 250}, {3, 500}, {4, 1000}, {5, 2000}}),
  };
}

StatCollections ParseStatMilestones(std::string_view text, std::string_view fileName, std::size_t perStat) {
  namespace T = TuningJson;
  const nlohmann::json doc = T::Parse(text, fileName);
  if (!doc.is_object()) T::Fail(text, fileName, "", "", "an object with one ladder per statistic");

  // A misspelt name is reported at its own line before it shows up as a missing statistic.
  for (const auto& [key, value] : doc.items()) {
    if (!EnumNames<StatTypes>::Parse(key) || key == "STAT_COUNT")
      T::Fail(text, fileName, key, key, "only the statistics HighestCombo, BubblesDropped, LargestPop, CloseCall, WallBounce");
  }
  StatCollections collections = DefaultStatCollections();
  for (std::size_t s = 0; s < STAT_COUNT; ++s) {
    const std::string name = ToString(static_cast<StatTypes>(s));
    if (!doc.contains(name)) T::Fail(text, fileName, name, "", "a ladder for the statistic " + name);
    const nlohmann::json& list = doc[name];
    if (!list.is_array() || list.size() != perStat)
      T::Fail(text, fileName, name, name, "a list of " + std::to_string(perStat) + " milestones");
    std::vector<StatMilestone> rungs;
    for (std::size_t i = 0; i < list.size(); ++i) {
      const std::string at = name + "[" + std::to_string(i) + "]";
      if (!list[i].is_object() || !list[i].contains("milestone") || !list[i].contains("pointReward"))
        T::Fail(text, fileName, at, name, "an object with \"milestone\" and \"pointReward\"");
      const auto read = [&](const Tunable& tunable) {
        return static_cast<std::int32_t>(
            T::Read(tunable, list[i][std::string(tunable.name)], text, fileName, at + "." + std::string(tunable.name), name));
      };
      StatMilestone rung{StatTypes::STAT_COUNT, read(MILESTONE_THRESHOLD), read(MILESTONE_REWARD)};
      if (!rungs.empty() && rung.milestone <= rungs.back().milestone)
        T::Fail(text, fileName, at + ".milestone", name, "a threshold above the one before it");
      if (!rungs.empty() && rung.pointReward <= rungs.back().pointReward)
        T::Fail(text, fileName, at + ".pointReward", name, "a reward above the one before it");
      rungs.push_back(rung);
    }
    collections[s].statMilestone = std::move(rungs);
  }
  return collections;
}

}  // namespace popfall
