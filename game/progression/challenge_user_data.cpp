// Reading, updating and writing the challenge record.
#include "game/progression/challenge_user_data.h"

#include <algorithm>
#include <limits>

#include <nlohmann/json.hpp>

namespace popfall {
namespace {

// Keeps the player's challenge progress as three lists and moves it to and from JSON text.
// Completed keys and best scores are tied together by index alone, so the methods that change or
// write them first bring the score list to the length of the key list. Parse checks each stored
// entry with the helpers here, then adds the good ones through UpdatedHighScore and SetClaimed,
// the same calls that serve play, so a loaded record follows the same rules on duplicates. What it
// leaves out or replaces becomes a line in `problems` instead of an error.
bool Contains(const std::vector<std::string>& list, std::string_view key) {
  return std::find(list.begin(), list.end(), key) != list.end();
}

// "C_L" with both parts plain decimal numbers: anything else is no level key.
bool IsLevelKey(const std::string& key) {
  // "0_4" passes; "_4", "4_", "1_2_3" and "a_1" do not. The length limit counts the bar as well as
  // the digits.
  const std::size_t bar = key.find('_');
  if (bar == std::string::npos || bar == 0 || bar + 1 == key.size() || key.size() > 21) return false;
  // The character test lets any number of bars through, so the second search is what holds the key
  // to one.
  return std::all_of(key.begin(), key.end(), [](char c) { return c == '_' || (c >= '0' && c <= '9'); }) &&
         key.find('_', bar + 1) == std::string::npos;
}

// Shows a bad value as JSON, so text keeps its quotes. Past 60 characters it is cut to 57 plus the
// dots, which makes 60 again and keeps a problem line short.
std::string Quote(const nlohmann::json& value) {
  std::string text = value.dump();
  return text.size() > 60 ? text.substr(0, 57) + "..." : text;
}

// One entry of a key list, or nothing (named in `problems`) when it is no level key.
std::optional<std::string> KeyOf(const nlohmann::json& entry, const char* member, std::size_t i, std::string_view where,
                                 std::vector<std::string>& problems) {
  // The kind is tested first because asking a non-string entry for a string would throw.
  if (entry.is_string() && IsLevelKey(entry.get<std::string>())) return entry.get<std::string>();
  problems.push_back(std::string(where) + ": \"" + member + "\"[" + std::to_string(i) + "] = " + Quote(entry) +
                     " is no level key (\"chapter_level\"); left out");
  return std::nullopt;
}

// The list at `member`, or nothing (named in `problems`) when it is there but no list.
const nlohmann::json* ListOf(const nlohmann::json& doc, const char* member, std::string_view where,
                             std::vector<std::string>& problems) {
  // An absent list is not reported, unlike one of the wrong kind. The pointer returned points into
  // `doc` and lives only as long as it.
  if (!doc.contains(member)) return nullptr;
  if (doc[member].is_array()) return &doc[member];
  problems.push_back(std::string(where) + ": \"" + member + "\" is not a list; read as empty");
  return nullptr;
}

// `i` is the position in the stored completed list, not in the record being built, which may
// already be shorter.
std::int32_t ReadScore(const nlohmann::json& list, std::size_t i, std::string_view where, std::vector<std::string>& problems) {
  if (!list.is_array() || i >= list.size()) {
    problems.push_back(std::string(where) + ": no score for completed level " + std::to_string(i) + "; read as 0");
    return 0;
  }
  const nlohmann::json& entry = list[i];
  // Read as 64-bit and tested against the 32-bit limit before the cast, so an oversized score
  // becomes 0 with a message rather than a wrapped number.
  if (entry.is_number_integer() && entry.get<std::int64_t>() >= 0 &&
      entry.get<std::int64_t>() <= std::numeric_limits<std::int32_t>::max())
    return static_cast<std::int32_t>(entry.get<std::int64_t>());
  problems.push_back(std::string(where) + ": \"levelsScores\"[" + std::to_string(i) + "] = " + Quote(entry) +
                     " is not a score (a whole number from 0); read as 0");
  return 0;
}

}  // namespace

std::string ChallengeUserData::GetStringValue(int chapter, int level) {
  return std::to_string(chapter) + "_" + std::to_string(level);
}

bool ChallengeUserData::IsComplete(std::string_view key) const { return Contains(levelsCompleted, key); }

bool ChallengeUserData::IsClaimed(std::string_view key) const { return Contains(levelRewardsClaimed, key); }

// A completed level whose score is missing answers 0, so a caller can still tell it from a level
// never completed, which answers nothing.
std::optional<std::int32_t> ChallengeUserData::GetHighScore(int chapter, int level) const {
  const std::string key = GetStringValue(chapter, level);
  const auto it = std::find(levelsCompleted.begin(), levelsCompleted.end(), key);
  if (it == levelsCompleted.end()) return std::nullopt;
  const auto index = static_cast<std::size_t>(it - levelsCompleted.begin());
  return index < levelsScores.size() ? levelsScores[index] : 0;
}

bool ChallengeUserData::UpdatedHighScore(std::string_view key, std::int32_t score) {
  // The two lists stay parallel whatever a record was read with.
  levelsScores.resize(levelsCompleted.size(), 0);
  // The resize above must come first: with 2 keys and 1 score, a push without it would put the new
  // score at index 1, under the second key.
  const auto it = std::find(levelsCompleted.begin(), levelsCompleted.end(), key);
  if (it == levelsCompleted.end()) {
    levelsCompleted.emplace_back(key);
    // A first completion counts as a change even with a score of 0.
    levelsScores.push_back(score);
    return true;
  }
  std::int32_t& best = levelsScores[static_cast<std::size_t>(it - levelsCompleted.begin())];
  // An equal score changes nothing and answers false.
  if (score <= best) return false;
  best = score;
  return true;
}

bool ChallengeUserData::SetClaimed(std::string_view key) {
  if (IsClaimed(key)) return false;
  levelRewardsClaimed.emplace_back(key);
  return true;
}

std::string ChallengeUserData::ToJson() const {
  // Works on a copy because the method is const; padding or trimming it to the key list means the
  // written text has one score for each completed key.
  std::vector<std::int32_t> scores = levelsScores;
  scores.resize(levelsCompleted.size(), 0);
  return nlohmann::json{{"levelsCompleted", levelsCompleted},
                        {"levelRewardsClaimed", levelRewardsClaimed},
                        {"levelsScores", scores}}
      .dump();
}

ChallengeUserData::Parsed ChallengeUserData::Parse(std::string_view text, std::string_view where) {
  Parsed out;
  std::vector<std::string>& problems = out.problems;
  // The last argument turns parse exceptions off; broken text comes back as a discarded value,
  // tested next.
  nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) {
    out.unreadable = true;
    problems.push_back(std::string(where) + ": the challenge record is not a JSON object; read as no progress");
    return out;
  }
  const nlohmann::json* scoresList = ListOf(doc, "levelsScores", where, problems);
  // Without a usable score list an empty one stands in, so each good completed key is kept with 0
  // and a line in `problems`.
  const nlohmann::json scores = scoresList ? *scoresList : nlohmann::json::array();
  // Completed keys and their scores are read as pairs, so that leaving out a
  // bad key never shifts the scores of the levels after it.
  if (const nlohmann::json* completed = ListOf(doc, "levelsCompleted", where, problems)) {
    for (std::size_t i = 0; i < completed->size(); ++i) {
      const std::optional<std::string> key = KeyOf((*completed)[i], "levelsCompleted", i, where, problems);
      // Skips the score at this index along with the key: for keys "0_1", "bad", "0_3" and scores
      // 10, 20, 30, level "0_3" still gets 30.
      if (!key) continue;
      // Has to be asked before the update below, which would itself make the key complete.
      if (out.record.IsComplete(*key))
        problems.push_back(std::string(where) + ": \"levelsCompleted\"[" + std::to_string(i) + "] repeats " + *key +
                           "; the better score is kept");
      out.record.UpdatedHighScore(*key, ReadScore(scores, i, where, problems));
    }
  }
  // A repeated claim is dropped without a message, and a claimed key is kept even when the
  // completed list lacks it.
  if (const nlohmann::json* claimed = ListOf(doc, "levelRewardsClaimed", where, problems))
    for (std::size_t i = 0; i < claimed->size(); ++i)
      if (std::optional<std::string> key = KeyOf((*claimed)[i], "levelRewardsClaimed", i, where, problems))
        out.record.SetClaimed(*key);
  return out;
}

}  // namespace popfall
