// The milestone ladders of the five round statistics: thresholds and point
// rewards, code defaults that resources/Tuning/milestones.json may replace.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "game/core/data_error.h"
#include "game/core/loc_ids.h"
#include "game/core/record_types.h"
#include "game/services/tunable.h"

namespace popfall {

// The numbers of each rung of Tuning/milestones.json. A round reaches at most
// one rung per statistic, so five rewards at the cap stay far inside the score.
inline constexpr Tunable MILESTONE_THRESHOLD{"milestone", 0, 1, 1000000, true};
inline constexpr Tunable MILESTONE_REWARD{"pointReward", 0, 1, 1000000, true};

struct StatMilestone {
  StatTypes statType = StatTypes::STAT_COUNT;  // filled in by StatsManager::Init
  std::int32_t milestone = 0;                  // threshold
  std::int32_t pointReward = 0;
};

struct StatCollection {
  LocIDs label = LocIDs::None;
  LocIDs description = LocIDs::None;
  std::vector<StatMilestone> statMilestone;  // ascending thresholds

  // The first milestone whose threshold is above the value, else the last
  // index. So a value pays the first rung above it: 35 on 10..50 is index 3.
  std::int32_t GetMilestoneIndex(std::int32_t value) const;
};

inline constexpr std::size_t STAT_COUNT = 5;
using StatCollections = std::array<StatCollection, STAT_COUNT>;

// The ladders the game ships with, labelled with the end-of-round bonus texts.
StatCollections DefaultStatCollections();

// Reads {"HighestCombo":[{"milestone":5,"pointReward":50},...],...}: every
// statistic present, exactly `perStat` rungs each, thresholds and rewards
// rising. Throws DataError naming the file, line and what was expected.
StatCollections ParseStatMilestones(std::string_view jsonText, std::string_view fileName,
                                    std::size_t perStat);

}  // namespace popfall
