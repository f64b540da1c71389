// Building the high-score and statistics dump fields from the save cache.
#include "game/progression/progression_dump.h"

#include "engine/core/trace.h"
#include "game/progression/leaderboard_service.h"
#include "game/progression/stats_manager.h"
#include "game/services/save_handler.h"
#include "game/services/save_keys.h"

namespace popfall {

// Gathers saved progress into JSON for the state dump. High scores come from the save cache: the
// endless best under its one key, the challenge bests by scanning the saved keys for a prefix and
// using the rest of each key as the challenge id, so a challenge without a saved entry does not
// appear. Statistics join the cached bests with what StatsManager and a local leaderboard object
// report.
nlohmann::json HighScoresDump() {
  namespace Keys = StaticStrings::SaveKeys;
  nlohmann::json challenges = nlohmann::json::object();
  for (const std::string& key : SaveHandler::Keys())
    if (key.starts_with(Keys::HighScoreChallenge))
      challenges[key.substr(Keys::HighScoreChallenge.size())] = SaveHandler::GetInt(key, 0);
  return {{"endless", SaveHandler::GetInt(Keys::HighScore, 0)}, {"challenges", challenges}};
}

nlohmann::json StatsDump() {
  nlohmann::json best = nlohmann::json::object();
  // Every statistic gets an entry, 0 when nothing was saved, while the rounds below list only
  // characters with at least one round.
  for (std::size_t s = 0; s < STAT_COUNT; ++s) {
    const auto type = static_cast<StatTypes>(s);
    best[ToString(type)] = SaveHandler::GetInt(SaveKeyNames::Stat(type), 0);
  }
  nlohmann::json rounds = nlohmann::json::object();
  for (std::int32_t c = 0; c < static_cast<std::int32_t>(Characters::NUM_CHARACTERS); ++c) {
    const auto character = static_cast<Characters>(c);
    if (std::int32_t count = StatsManager::GetRoundsPlayed(character); count > 0) rounds[ToString(character)] = count;
  }
  const LocalLeaderboard leaderboard;
  nlohmann::json achievements = nlohmann::json::array();
  for (const auto& entry : EnumNames<Achievements>::Entries())
    if (leaderboard.IsAchievementUnlocked(entry.value)) achievements.push_back(entry.name);
  nlohmann::json boards = nlohmann::json::object();
  for (const std::string& id : LocalLeaderboard::LeaderboardIds()) {
    nlohmann::json list = nlohmann::json::array();
    for (const LeaderboardEntry& e : leaderboard.TopScores(id))
      list.push_back({{"score", e.score}, {"date", e.unixSeconds}, {"character", ToString(e.character)}});
    boards[id] = list;
  }
  // NONE becomes JSON null rather than a name. Both arms of the conditional are wrapped in json
  // because they must share one type.
  const Characters mostUsed = StatsManager::GetMostUsedCharacter();
  return {{"best", best},
          {"roundsPerCharacter", rounds},
          {"mostUsedCharacter", mostUsed == Characters::NONE ? nlohmann::json(nullptr) : nlohmann::json(ToString(mostUsed))},
          {"achievements", achievements},
          {"leaderboards", boards}};
}

// The lambdas build the JSON when called, not at registration, so the values are those of that
// moment.
void RegisterProgressionDump(engine::StateDump& dump) {
  dump.Set("highScores", [] { return HighScoresDump(); });
  dump.Set("stats", [] { return StatsDump(); });
}

}  // namespace popfall
