// The "highScores" and "stats" fields of the exit state dump, read through
// the save cache so they show what the next run will load.
#pragma once

#include <nlohmann/json.hpp>

namespace engine {
class StateDump;
}

namespace popfall {

// {"endless": N, "challenges": {"C01L05": N, ...}}
nlohmann::json HighScoresDump();
// {"best": {"HighestCombo": N, ...}, "roundsPerCharacter": {"Tavik": N, ...},
//  "mostUsedCharacter": "Tavik", "achievements": [...], "leaderboards": {id: [{score, date, character}]}}
nlohmann::json StatsDump();

// Registers both; they read only the process-wide save cache, so they stay
// valid after the game scene is gone.
void RegisterProgressionDump(engine::StateDump& dump);

}  // namespace popfall
