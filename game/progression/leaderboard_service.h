// The leaderboard and achievement service the game reports to. The local one
// keeps scores in the save database; a remote service implements the same.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "game/core/character_types.h"
#include "game/core/record_types.h"

namespace popfall {

struct LeaderboardEntry {
  std::int64_t score = 0;
  std::int64_t unixSeconds = 0;  // when it was set
  Characters character = Characters::NONE;
};

class LeaderboardService {
 public:
  virtual ~LeaderboardService() = default;
  // False when the service refused the score (the caller logs it).
  virtual bool ReportScore(std::string_view leaderboardId, const LeaderboardEntry& entry) = 0;
  // Best first.
  virtual std::vector<LeaderboardEntry> TopScores(std::string_view leaderboardId) const = 0;
  // True the first time the achievement is unlocked.
  virtual bool UnlockAchievement(Achievements achievement) = 0;
  virtual bool IsAchievementUnlocked(Achievements achievement) const = 0;
};

// Top scores per leaderboard id as a JSON list under "Leaderboard_" + id in
// the save cache, so they reach disk with the high score they belong to.
class LocalLeaderboard final : public LeaderboardService {
 public:
  static constexpr std::size_t MAX_ENTRIES = 10;

  bool ReportScore(std::string_view leaderboardId, const LeaderboardEntry& entry) override;
  std::vector<LeaderboardEntry> TopScores(std::string_view leaderboardId) const override;
  // "achievement_" + name = 1 in the save cache.
  bool UnlockAchievement(Achievements achievement) override;
  bool IsAchievementUnlocked(Achievements achievement) const override;

  // Every leaderboard id that holds scores, sorted.
  static std::vector<std::string> LeaderboardIds();
};

}  // namespace popfall
