// The challenge chapters and their levels, read from Challenges/Chapters.json:
// each level is one kit with a turn limit, a scripted launcher colour order,
// rank thresholds and a reward.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "game/core/ball_types.h"
#include "game/core/character_types.h"
#include "game/core/data_error.h"
#include "game/core/record_types.h"
#include "game/progression/score_ranking.h"

namespace popfall {

struct ChallengeKit {
  using RewardType = popfall::RewardType;
  static constexpr std::int32_t DEFAULT_TURNS = 25;
  static constexpr std::int32_t DEFAULT_COINS = 100;

  std::string kit;  // resource name of the level's map ("Kits/C01L01")
  std::int32_t turnCount = DEFAULT_TURNS;
  std::vector<BallColors> ballOrder;  // launcher colours in order; Random beyond its end
  RewardType reward = RewardType::Token;
  std::int32_t coinCount = DEFAULT_COINS;
  Characters characterReward = Characters::NONE;
  ScoreRanking ranking;
};

struct ChallengeData {
  std::string name;  // the chapter's string-table id, for the challenge map
  std::vector<ChallengeKit> kits;
};

struct ChallengeCatalogueRead {
  std::vector<ChallengeData> chapters;
  std::vector<DataError> faults;  // each at the file and line; with any, `chapters` is empty
};

inline constexpr std::string_view CHALLENGE_CATALOGUE = "Challenges/Chapters";

// A catalogue text: {"chapters": [{"name": ID, "levels": [{"kit": NAME,
// "turnCount": N, "ballOrder": [COLOUR...], "reward": "Token"|"Character",
// "coinCount": N, "characterReward": NAME, "ranking": [10 thresholds]}]}]}.
// Turn limits must be above 0, colours plain (Red..Pink), a character reward
// name a character, thresholds rise. Any fault refuses the whole catalogue,
// so that no half-read chapter renumbers the levels after it.
ChallengeCatalogueRead ReadChallengeCatalogue(std::string_view text, std::string_view fileName);

}  // namespace popfall
