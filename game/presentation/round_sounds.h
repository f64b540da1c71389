// Sound events of the round's flow: music, stings, transitions.
#pragma once

#include <string>

#include "game/core/vocabulary.h"

namespace engine {
class Engine;
}

namespace popfall {

// Adds the round events to the engine's sound bank once (filling the bank with
// the synthesised clips first when it is empty).
void RegisterRoundSounds(engine::Engine& engine);

}  // namespace popfall
