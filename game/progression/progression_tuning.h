// Loading the score and milestone tuning files from the resources.
#pragma once

#include "game/progression/score_tuning.h"
#include "game/progression/stat_milestones.h"

namespace engine {
class Resources;
}

namespace popfall {

// resources/Tuning/score.json; the code defaults when the file is absent. A
// malformed file throws DataError (file, line, what was expected): the game
// does not start on broken tuning.
ScoreTuning LoadScoreTuning(engine::Resources& resources);
// resources/Tuning/milestones.json, likewise.
StatCollections LoadStatMilestones(engine::Resources& resources);

}  // namespace popfall
