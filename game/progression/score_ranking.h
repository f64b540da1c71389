// Rank thresholds: the score from which each of the ten ranks starts, and the
// letter of each rank.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace popfall {

class ScoreRanking {
 public:
  static constexpr std::int32_t RANK_COUNT = 10;
  // Thresholds from D to S+; a tuning file may replace them.
  static const std::vector<float>& DefaultRequirements();

  ScoreRanking();
  explicit ScoreRanking(std::vector<float> requirements);

  // The rank whose threshold the score has reached and the next one's it has
  // not. A score below the first threshold is the lowest rank, and an empty
  // table ranks everything 0 (both mended: the old rule gave the top rank and -1).
  std::int32_t GetCurrentRankIndex(float score) const;
  // rankRequirements[index]; 0 outside the table.
  float GetRequirdScore(std::int32_t index) const;
  std::int32_t GetMaxRank() const;

  const std::vector<float>& rankRequirements() const { return rankRequirements_; }

  // "D", "D+", "C" ... "S+" by index; "D" for any other index.
  static std::string_view RankLetter(std::int32_t index);

 private:
  std::vector<float> rankRequirements_;
};

}  // namespace popfall
