// The five round statistics, their milestones and bonus cards, the stored
// bests, rounds per character and the achievement thresholds.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/scene/component.h"
#include "game/core/record_types.h"
#include "game/progression/progression_links.h"
#include "game/progression/stat_milestones.h"

namespace popfall {

// `part` of `total` in whole percent, rounded up (3 of 4 is 75, 1 of 3 is 34, 1 of
// 10 is 10); 0 when the total is not positive. Exact: no floating point, so
// 1 of 10 never reads as 11.
std::int32_t PercentRoundedUp(std::int64_t part, std::int64_t total);

// Reached through the registry; MasterManager calls Init() at scene start.
class StatsManager : public engine::Component {
 public:
  static constexpr std::int32_t MILESTONES_PER_STAT = 5;
  static constexpr std::int32_t MAX_MILESTONES_DISPLAY = 3;
  // Where the ladders are tuned, relative to the resources root.
  static constexpr std::string_view MILESTONES_TUNING = "Tuning/milestones.json";

  StatsManager();
  explicit StatsManager(StatCollections collections);

  void SetLinks(ProgressionLinks links) { links_ = std::move(links); }
  // Replaces the ladders (from the tuning file); call before Init().
  void SetCollections(StatCollections collections) { collections_ = std::move(collections); }

  // Tags each milestone with the statistic of the collection that holds it.
  void Init();
  // Round start: the five values to 0 and one more round for the current character.
  void ResetStats();
  void UpdateStat(StatTypes type, std::int32_t value);
  std::int32_t GetStatValue(StatTypes type) const;
  std::int32_t GetStatValueHighest(StatTypes type) const;
  const StatCollection* GetStatCollection(StatTypes type) const;
  // Round end: each round value that beats its stored best becomes the best.
  void SaveStats();

  // Up to three reached milestones, highest rung first, ties in statistic order.
  std::vector<StatMilestone> GetReachedMilestones() const;
  std::int32_t GetReachedMilestonesWorth() const;

  // Rounds started with the character, and the character used most (lowest
  // index wins ties; NONE when no round was ever played).
  static std::int32_t GetRoundsPlayed(Characters character);
  static Characters GetMostUsedCharacter();
  // The most-used character's share of every round started, in whole percent rounded up.
  static std::int32_t GetMostUsedCharacterPercent();

 private:
  const std::int32_t* RoundValue(StatTypes type) const;
  std::int32_t* RoundValue(StatTypes type);
  void CheckAchievements();

  StatCollections collections_;
  ProgressionLinks links_;
  std::int32_t highestComboValue_ = 0;
  std::int32_t bubblesDroppedValue_ = 0;
  std::int32_t largestPopValue_ = 0;
  std::int32_t closeCallValue_ = 0;
  std::int32_t wallBounceValue_ = 0;
};

}  // namespace popfall
