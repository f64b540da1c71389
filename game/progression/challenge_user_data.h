// The player's challenge record: which levels are complete, whose rewards are
// claimed, and the best score of each, kept as JSON text in the save.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace popfall {

class ChallengeUserData {
 public:
  std::vector<std::string> levelsCompleted;      // level keys, in order of first completion
  std::vector<std::string> levelRewardsClaimed;  // level keys whose reward was claimed
  std::vector<std::int32_t> levelsScores;        // best score, parallel to levelsCompleted

  // The level key: chapter, "_", level, both from 0 (chapter 0 level 4 is "0_4").
  static std::string GetStringValue(int chapter, int level);

  bool IsComplete(std::string_view key) const;
  bool IsClaimed(std::string_view key) const;
  // The best score of a completed level; nothing for any other.
  std::optional<std::int32_t> GetHighScore(int chapter, int level) const;

  // Offers a won round's score: a new level is appended with it, a completed
  // one keeps the higher of the two. True when the stored best changed.
  bool UpdatedHighScore(std::string_view key, std::int32_t score);
  // Appends the key once; false when it was there already.
  bool SetClaimed(std::string_view key);

  std::string ToJson() const;

  struct Parsed;
  // A stored text, read as far as it can be trusted. Whatever it cannot trust
  // is named in `problems` (one line each, with `where`), and the record keeps
  // the rest: a text that is not a JSON object reads as the empty record; a
  // score list shorter than the completed list reads 0 for the missing scores;
  // entries of the wrong kind, and repeated keys, are left out.
  static Parsed Parse(std::string_view text, std::string_view where);

  bool operator==(const ChallengeUserData&) const = default;
};

struct ChallengeUserData::Parsed {
  ChallengeUserData record;
  std::vector<std::string> problems;
  bool unreadable = false;  // not a JSON object at all: nothing of it was kept
};

}  // namespace popfall
