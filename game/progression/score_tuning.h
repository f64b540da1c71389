// The score's tuning values: code defaults that resources/Tuning/score.json may replace.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "game/progression/score_ranking.h"
#include "game/services/tunable.h"

namespace popfall {

// The numbers of Tuning/score.json: name, type, default, minimum, maximum. The
// caps keep one bubble's points (the most at combo 7 and both bonus scales) far
// inside the score's 32 bits; the score itself stops at its limit.
// pointsPerBubbleKillLine is a bubble destroyed while falling; scoreRatio is
// points per token of the endless end-of-round reward (0 would divide by zero).
#define POPFALL_SCORE_TUNABLES(X)                          \
  X(pointsPerBubble, std::int32_t, 1, 0, 10000)            \
  X(pointsPerBubbleKillLine, std::int32_t, 10, 0, 10000)   \
  X(virusBonusScale, float, 2, 0, 100)                     \
  X(nullBonusScale, float, 2, 0, 100)                      \
  X(scoreRatio, float, 10, 1, 1000000)

// Each rank threshold of rankRequirements.
inline constexpr Tunable RANK_REQUIREMENT{"rankRequirements", 0, 0, 1e9, false};

struct ScoreTuning {
  static constexpr std::string_view FILE = "Tuning/score.json";

#define POPFALL_SCORE_FIELD(name, type, def, min, max) type name = static_cast<type>(def);
  POPFALL_SCORE_TUNABLES(POPFALL_SCORE_FIELD)
#undef POPFALL_SCORE_FIELD
  std::vector<float> rankRequirements = ScoreRanking::DefaultRequirements();
};

// Members absent from the file keep their defaults. rankRequirements must hold
// ten thresholds rising from 0. Throws DataError naming the file, the line of
// a syntax fault or the member at fault, and what was expected.
ScoreTuning ParseScoreTuning(std::string_view jsonText, std::string_view fileName);

}  // namespace popfall
