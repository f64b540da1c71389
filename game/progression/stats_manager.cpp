// Round statistics: values, bests, rounds per character, milestones and achievement thresholds.
#include "game/progression/stats_manager.h"

#include <algorithm>
#include <utility>

#include "engine/core/int_math.h"

#include "game/progression/game_center_manager.h"
#include "game/services/save_handler.h"
#include "game/services/save_keys.h"

namespace popfall {

// Keeps five counters for the current round and measures them against stored bests, milestone
// ladders and achievement ranges. UpdateStat changes a counter and checks the achievements at
// once, while bests reach the save store only through SaveStats, which must therefore run before
// ResetStats clears the counters. Reached milestones are worked out from the live counters at each
// call. The numeric value of a StatTypes entry doubles as its index into collections_.
StatsManager::StatsManager() : StatsManager(DefaultStatCollections()) {}
StatsManager::StatsManager(StatCollections collections) : collections_(std::move(collections)) {}


// Without this, the copies handed out by GetReachedMilestones carry whatever statType the ladders
// came with, STAT_COUNT by default.
void StatsManager::Init() {
  for (std::size_t s = 0; s < STAT_COUNT; ++s)
    for (StatMilestone& m : collections_[s].statMilestone) m.statType = static_cast<StatTypes>(s);
}

void StatsManager::ResetStats() {
  highestComboValue_ = bubblesDroppedValue_ = largestPopValue_ = closeCallValue_ = wallBounceValue_ = 0;
  // With no currentCharacter link the character is NONE: the values are still cleared, but the
  // round is counted for nobody.
  const Characters character = links_.currentCharacter ? links_.currentCharacter() : Characters::NONE;
  if (character != Characters::NONE && character != Characters::NUM_CHARACTERS)
    SaveHandler::IncrementInt(SaveKeyNames::MostUsedCharacter(character));
}

// The one mapping from statistic to field, shared by reads and writes. STAT_COUNT or a value
// outside the enum gives nullptr, so callers must check.
const std::int32_t* StatsManager::RoundValue(StatTypes type) const {
  switch (type) {
    case StatTypes::HighestCombo: return &highestComboValue_;
    case StatTypes::BubblesDropped: return &bubblesDroppedValue_;
    case StatTypes::LargestPop: return &largestPopValue_;
    case StatTypes::CloseCall: return &closeCallValue_;
    case StatTypes::WallBounce: return &wallBounceValue_;
    case StatTypes::STAT_COUNT: break;
  }
  return nullptr;
}

std::int32_t* StatsManager::RoundValue(StatTypes type) {
  // as_const selects the const overload; without it this function would call itself forever.
  // Casting const away is valid because the object is not const here.
  return const_cast<std::int32_t*>(std::as_const(*this).RoundValue(type));
}

// For the two counted statistics `value` is ignored: a drop reported with 7 still adds 1. For the
// others, 12 after 20 leaves 20.
void StatsManager::UpdateStat(StatTypes type, std::int32_t value) {
  if (std::int32_t* round = RoundValue(type)) {
    // Drops and close calls are events counted one at a time; the others keep the round's best.
    if (type == StatTypes::BubblesDropped || type == StatTypes::CloseCall)
      ++*round;
    else
      *round = std::max(*round, value);
  }
  CheckAchievements();
}

void StatsManager::CheckAchievements() {
  struct Threshold {
    const std::int32_t& value;
    std::int32_t low, high;  // inclusive; high < 0 means no upper bound
    Achievements achievement;
  };
  // Ranges of one statistic do not overlap, so a check matches at most one row for each: a combo
  // of 60 unlocks Combo50x, one of 120 only Combo100x.
  const Threshold thresholds[] = {
      {highestComboValue_, 50, 99, Achievements::Combo50x},   {highestComboValue_, 100, -1, Achievements::Combo100x},
      {bubblesDroppedValue_, 50, 74, Achievements::Drop50x},  {bubblesDroppedValue_, 75, -1, Achievements::Drop75x},
      {largestPopValue_, 30, 49, Achievements::Match30x},     {largestPopValue_, 50, -1, Achievements::Match50x},
      {closeCallValue_, 20, 49, Achievements::CloseCall20x},  {closeCallValue_, 50, -1, Achievements::CloseCall50x},
      {wallBounceValue_, 5, -1, Achievements::WallBounce5x},
  };
  GameCenterManager* gameCenter = links_.gameCenter;
  if (!gameCenter) return;
  // The call repeats on every update while a value stays in its range, so UnlockAchievement has to
  // accept repeats.
  for (const Threshold& t : thresholds)
    if (t.value >= t.low && (t.high < 0 || t.value <= t.high)) gameCenter->UnlockAchievement(t.achievement);
}

std::int32_t StatsManager::GetStatValue(StatTypes type) const {
  const std::int32_t* round = RoundValue(type);
  return round ? *round : 0;
}

std::int32_t StatsManager::GetStatValueHighest(StatTypes type) const {
  const std::string key = SaveKeyNames::Stat(type);
  return key.empty() ? 0 : SaveHandler::GetInt(key, 0);
}

const StatCollection* StatsManager::GetStatCollection(StatTypes type) const {
  // A negative value wraps to a huge unsigned index, so the single comparison rejects both ends.
  const auto index = static_cast<std::size_t>(type);
  return index < STAT_COUNT ? &collections_[index] : nullptr;
}

void StatsManager::SaveStats() {
  for (std::size_t s = 0; s < STAT_COUNT; ++s) {
    const auto type = static_cast<StatTypes>(s);
    // A missing best reads as 0 and the comparison is strict, so a round value of 0 creates no
    // entry.
    if (GetStatValueHighest(type) < GetStatValue(type)) SaveHandler::SetInt(SaveKeyNames::Stat(type), GetStatValue(type));
  }
}

std::vector<StatMilestone> StatsManager::GetReachedMilestones() const {
  std::vector<StatMilestone> reached;
  // Stops at 1 because index 0 means the value is still below the first threshold: on 10..50, a 7
  // gives index 0 and pays nothing, a 10 gives index 1.
  for (std::int32_t t = MILESTONES_PER_STAT - 1; t >= 1; --t) {
    for (std::size_t s = 0; s < STAT_COUNT && reached.size() < MAX_MILESTONES_DISPLAY; ++s) {
      const StatCollection& collection = collections_[s];
      if (collection.GetMilestoneIndex(GetStatValue(static_cast<StatTypes>(s))) == t)
        reached.push_back(collection.statMilestone[static_cast<std::size_t>(t)]);
    }
  }
  return reached;
}

// Adds up only the milestones that GetReachedMilestones returns, so a fourth statistic past its
// first threshold adds nothing.
std::int32_t StatsManager::GetReachedMilestonesWorth() const {
  std::int32_t worth = 0;
  for (const StatMilestone& m : GetReachedMilestones()) worth = engine::SaturatingAdd(worth, m.pointReward);
  return worth;
}

std::int32_t PercentRoundedUp(std::int64_t part, std::int64_t total) {
  if (total <= 0) return 0;
  part = std::clamp<std::int64_t>(part, 0, total);
  // Adding total - 1 before the division rounds up: 2 of 7 is (200 + 6) / 7 = 29. The clamp above
  // keeps the result within 0 to 100.
  return static_cast<std::int32_t>((part * 100 + total - 1) / total);
}

std::int32_t StatsManager::GetMostUsedCharacterPercent() {
  std::int64_t total = 0;
  for (std::int32_t c = 0; c < static_cast<std::int32_t>(Characters::NUM_CHARACTERS); ++c)
    total += std::max(0, GetRoundsPlayed(static_cast<Characters>(c)));
  const Characters most = GetMostUsedCharacter();
  return most == Characters::NONE ? 0 : PercentRoundedUp(GetRoundsPlayed(most), total);
}

std::int32_t StatsManager::GetRoundsPlayed(Characters character) {
  return SaveHandler::GetInt(SaveKeyNames::MostUsedCharacter(character), 0);
}

Characters StatsManager::GetMostUsedCharacter() {
  Characters best = Characters::NONE;
  std::int32_t bestCount = 0;
  for (std::int32_t c = 0; c < static_cast<std::int32_t>(Characters::NUM_CHARACTERS); ++c) {
    const std::int32_t count = GetRoundsPlayed(static_cast<Characters>(c));
    if (count > bestCount) {
      best = static_cast<Characters>(c);
      bestCount = count;
    }
  }
  return best;
}

}  // namespace popfall
