// A character's ability where its bubble lands, on the live grid.
#pragma once

#include "game/powers/ability_targets.h"

namespace popfall {

class Ball;
class MeshManager;

// The live grid as the abilities see it: resting on-screen bubbles, and the
// first row on the screen.
AbilityGridView LiveAbilityGrid(const MeshManager& mesh);

// The landed bubble's ability clears its set, then the bubble itself. False,
// with nothing done, for a power without a landing set of its own.
bool ExecuteAbilityOnLand(Ball& ball);

}  // namespace popfall
