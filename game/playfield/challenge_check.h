// Checks the challenge catalogue against its kits and the character table, for the data validator.
#pragma once

#include <filesystem>
#include <vector>

#include "game/playfield/kit_check.h"

namespace popfall {

// The catalogue parses; every level's kit exists and parses; its colour order
// asks only for colours the kit holds; no null bubble sits in the top row
// (it could never fall, so the level could never be cleared); a character
// reward is one of the characters that are won and never sold, and every
// such character is some level's reward.
std::vector<KitFault> CheckChallengeFiles(const std::filesystem::path& resources);

}  // namespace popfall
