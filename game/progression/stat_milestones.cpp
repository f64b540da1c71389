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
  // round must reach to earn anything. Rewards double per rung; a typical round
  // reaches the third rung of most statistics, so its milestones add about a
  // sixth of its score, and the top rung is a round to remember.
  return {
      Ladder(LocIDs::EOR_Bonus_HighCombo, LocIDs::EOR_Bonus_HighCombo_Desc,
             {{5, 25}, {10, 50}, {20, 100}, {35, 200}, {60, 400}}),
      Ladder(LocIDs::EOR_Bonus_BubblesDropped, LocIDs::EOR_Bonus_BubblesDropped_Desc,
             {{25, 25}, {75, 50}, {150, 100}, {300, 200}, {600, 400}}),
      Ladder(LocIDs::EOR_Bonus_LargestPop, LocIDs::EOR_Bonus_LargestPop_Desc,
             {{8, 25}, {15, 50}, {25, 100}, {40, 200}, {60, 400}}),
      Ladder(LocIDs::EOR_Bonus_CloseCalls, LocIDs::EOR_Bonus_CloseCalls_Desc,
             {{3, 25}, {10, 50}, {25, 100}, {50, 200}, {90, 400}}),
      Ladder(LocIDs::EOR_Bonus_WallBounces, LocIDs::EOR_Bonus_WallBounces_Desc,
             {{1, 25}, {2, 50}, {3, 100}, {5, 200}, {7, 400}}),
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
