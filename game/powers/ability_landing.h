// The live grid as the powers' landing sets see it.
#pragma once

#include "game/powers/ability_targets.h"
#include "game/powers/power_targets.h"

namespace popfall {

class MeshManager;

// The colour each resting on-screen bubble shows (what the power-ups see).
PowerGrid LivePowerGrid(const MeshManager& mesh);
// Resting on-screen bubbles, and the first row on the screen.
AbilityGridView LiveAbilityGrid(const MeshManager& mesh);

}  // namespace popfall
