// The local leaderboard: best scores per id as JSON in the save cache.
#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "game/progression/leaderboard_service.h"
#include "game/services/save_handler.h"
#include "game/services/save_keys.h"

namespace popfall {
namespace {

// A damaged list is reported and read as empty; the next report rewrites it whole.
std::vector<LeaderboardEntry> ReadEntries(std::string_view leaderboardId) {
  const std::string key = SaveKeyNames::Leaderboard(leaderboardId);
  const std::string text = SaveHandler::GetString(key, "");
  std::vector<LeaderboardEntry> entries;
  if (text.empty()) return entries;
  const nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
  if (!doc.is_array()) {
    engine::Log::Warning("Leaderboard '" + key + "' in the save is not a list; starting it afresh");
    return entries;
  }
  for (const nlohmann::json& row : doc) {
    if (!row.is_object() || !row.contains("score") || !row["score"].is_number_integer()) {
      engine::Log::Warning("Leaderboard '" + key + "': skipping an entry without a whole score");
      continue;
    }
    LeaderboardEntry entry;
    entry.score = row["score"].get<std::int64_t>();
    // The score is what counts: a date or character of the wrong type reads as
    // its default (json's value() would throw out of the frame instead).
    bool mistyped = false;
    if (auto date = row.find("date"); date != row.end()) {
      if (date->is_number_integer()) entry.unixSeconds = date->get<std::int64_t>();
      else mistyped = true;
    }
    if (auto character = row.find("character"); character != row.end()) {
      if (character->is_string())
        entry.character = EnumNames<Characters>::Parse(character->get<std::string>()).value_or(Characters::NONE);
      else
        mistyped = true;
    }
    if (mistyped)
      engine::Log::Warning("Leaderboard '" + key + "': an entry's date or character is of the wrong type; using the default");
    entries.push_back(entry);
  }
  return entries;
}

}  // namespace

bool LocalLeaderboard::ReportScore(std::string_view leaderboardId, const LeaderboardEntry& entry) {
  if (leaderboardId.empty() || entry.score < 0) return false;
  std::vector<LeaderboardEntry> entries = ReadEntries(leaderboardId);
  entries.push_back(entry);
  // Best first; an equal score keeps the earlier date ahead.
  std::stable_sort(entries.begin(), entries.end(),
                   [](const LeaderboardEntry& a, const LeaderboardEntry& b) { return a.score > b.score; });
  if (entries.size() > MAX_ENTRIES) entries.resize(MAX_ENTRIES);
  nlohmann::json list = nlohmann::json::array();
  for (const LeaderboardEntry& e : entries)
    list.push_back({{"score", e.score}, {"date", e.unixSeconds}, {"character", ToString(e.character)}});
  SaveHandler::SetString(SaveKeyNames::Leaderboard(leaderboardId), list.dump());
  return true;
}

std::vector<LeaderboardEntry> LocalLeaderboard::TopScores(std::string_view leaderboardId) const {
  return ReadEntries(leaderboardId);
}

bool LocalLeaderboard::UnlockAchievement(Achievements achievement) {
  const std::string key = SaveKeyNames::Achievement(achievement);
  if (SaveHandler::GetInt(key, 0) == 1) return false;
  SaveHandler::SetInt(key, 1);
  return true;
}

bool LocalLeaderboard::IsAchievementUnlocked(Achievements achievement) const {
  return SaveHandler::GetInt(SaveKeyNames::Achievement(achievement), 0) == 1;
}

std::vector<std::string> LocalLeaderboard::LeaderboardIds() {
  const std::string_view prefix = StaticStrings::SaveKeys::Leaderboard;
  std::vector<std::string> ids;
  for (const std::string& key : SaveHandler::Keys())
    if (key.starts_with(prefix)) ids.push_back(key.substr(prefix.size()));
  return ids;
}

}  // namespace popfall
