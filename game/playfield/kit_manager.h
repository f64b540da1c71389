// Kit sequencing, difficulty sets and the challenge catalogue and record.
#pragma once

#include <string>
#include <vector>

#include "engine/scene/component.h"

namespace popfall {

// Not built yet: the difficulty-set table, kit choice by score, the challenge
// catalogue, its saved record and rewards. Init reads nothing yet and
// GetAllKits answers an empty list until the table exists.
class KitManager : public engine::Component {
 public:
  int spawnedKit = 0;            // kits taken in this round
  int challengeBallsLoaded = 0;  // launcher bubbles taken from the level's order this round
  int challengeChapter = 0;      // selected chapter (from 0)
  int challengeLevel = 0;        // selected level (from 0)

  void Init() {}

  // Every distinct kit of every difficulty level, in level order.
  std::vector<std::string> GetAllKits() const { return {}; }

  // "C" + chapter number + "L" + level number, each padded with a "0" while the
  // index (not the number shown) is 9 or less: (0, 4) is C01L05, (9, 9) C010L010.
  static std::string GetChallengeID(int chapter, int level);
  std::string GetCurrentChallengeID() const { return GetChallengeID(challengeChapter, challengeLevel); }

  // Not built yet: recording a won level and its high score.
  void CompleteChallengeLevel(int, int) {}
};

}  // namespace popfall
