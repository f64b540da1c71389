// Progress and record enumerations: round statistics, achievements, challenge rewards.
#pragma once

#include "game/core/enum_names.h"

namespace popfall {

// STAT_COUNT is a count, never a statistic.
#define POPFALL_STAT_TYPES_(X) \
  X(HighestCombo, 0) X(BubblesDropped, 1) X(LargestPop, 2) X(CloseCall, 3) X(WallBounce, 4) X(STAT_COUNT, 5)
POPFALL_ENUM(StatTypes, "StatTypes", POPFALL_STAT_TYPES_)
#undef POPFALL_STAT_TYPES_

#define POPFALL_ACHIEVEMENTS_(X)                                                           \
  X(RankA, 0) X(RankS, 1) X(Score10k, 2) X(Score20k, 3) X(ChallengeCompleteC01L05, 4)       \
  X(CharacterUnlocked5, 5) X(CharacterUnlockedAll, 6) X(CharacterMaxLevelCommon, 7)         \
  X(CharacterMaxLevelEpic, 8) X(CharacterMaxLevelLegendary, 9) X(CharacterAbilityUsed5x, 10) \
  X(Combo50x, 11) X(Combo100x, 12) X(Drop50x, 13) X(Drop75x, 14) X(Match30x, 15)             \
  X(Match50x, 16) X(CloseCall20x, 17) X(CloseCall50x, 18) X(WallBounce5x, 19)
POPFALL_ENUM(Achievements, "Achievements", POPFALL_ACHIEVEMENTS_)
#undef POPFALL_ACHIEVEMENTS_

// ChallengeKit.RewardType; the challenge kit aliases it.
#define POPFALL_REWARD_TYPE_(X) X(Token, 0) X(Character, 1)
POPFALL_ENUM(RewardType, "ChallengeKit+RewardType", POPFALL_REWARD_TYPE_)
#undef POPFALL_REWARD_TYPE_

}  // namespace popfall
