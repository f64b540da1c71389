// The game scene's layout, built in code: every manager object, wired, in the order the registry needs.
#pragma once

#include "game/core/tuning.h"

namespace engine {
class World;
}

namespace popfall {

// Builds the scene into `world`. The registry's object is activated before any
// other manager's, so its creation step runs first; the rest follow in the
// order of the registry's accessors, then the hubs and the round loop.
void BuildGameScene(engine::World& world, const GameTuning& tuning);

}  // namespace popfall
