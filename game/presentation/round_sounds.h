// Sound events of the round's flow and the characters' voices: music, stings, transitions.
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

// The event that voices a character's line: each character has its own blip
// pitch, each line its own inflection.
std::string CharacterVoiceEvent(Characters character, CharacterVO line);

}  // namespace popfall
