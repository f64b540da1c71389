// The score's tuning values: code defaults that resources/Tuning/score.json may replace.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "game/progression/score_ranking.h"

namespace popfall {

struct ScoreTuning {
  static constexpr std::string_view FILE = "Tuning/score.json";

  std::int32_t pointsPerBubble = 1;
  std::int32_t pointsPerBubbleKillLine = 10;  // a bubble destroyed while falling
  float virusBonusScale = 2;
  float nullBonusScale = 2;
  float scoreRatio = 10;  // points per token of the endless end-of-round reward
  std::vector<float> rankRequirements = ScoreRanking::DefaultRequirements();
};

// Members absent from the file keep their defaults. rankRequirements must hold
// ten thresholds rising from 0. Throws DataError naming the file, the line of
// a syntax fault or the member at fault, and what was expected.
ScoreTuning ParseScoreTuning(std::string_view jsonText, std::string_view fileName);

}  // namespace popfall
