// Rank thresholds and letters.
#include "game/progression/score_ranking.h"

#include <array>

namespace popfall {

const std::vector<float>& ScoreRanking::DefaultRequirements() {
  // A first round reaches C; S asks for long combos and big drops.
  static const std::vector<float> defaults = {0, 300, 700, 1200, 2000, 3000, 4500, 6500, 10000, 15000};
  return defaults;
}

ScoreRanking::ScoreRanking() : rankRequirements_(DefaultRequirements()) {}
ScoreRanking::ScoreRanking(std::vector<float> requirements) : rankRequirements_(std::move(requirements)) {}

std::int32_t ScoreRanking::GetCurrentRankIndex(float score) const {
  const auto count = static_cast<std::int32_t>(rankRequirements_.size());
  // The older rule fell through to the last (top) rank when no threshold
  // matched, so a score under a first threshold above 0 ranked S+, and an
  // empty table ranked -1. Below every threshold is the lowest rank.
  std::int32_t rank = 0;
  for (std::int32_t i = 0; i < count; ++i)
    if (score >= rankRequirements_[static_cast<std::size_t>(i)]) rank = i;
    else break;
  return rank;
}

float ScoreRanking::GetRequirdScore(std::int32_t index) const {
  if (index < 0 || index >= static_cast<std::int32_t>(rankRequirements_.size())) return 0;
  return rankRequirements_[static_cast<std::size_t>(index)];
}

std::int32_t ScoreRanking::GetMaxRank() const { return static_cast<std::int32_t>(rankRequirements_.size()) - 1; }

std::string_view ScoreRanking::RankLetter(std::int32_t index) {
  static constexpr std::array<std::string_view, RANK_COUNT> LETTERS = {"D", "D+", "C", "C+", "B",
                                                                       "B+", "A", "A+", "S", "S+"};
  if (index < 0 || index >= RANK_COUNT) return "D";
  return LETTERS[static_cast<std::size_t>(index)];
}

}  // namespace popfall
