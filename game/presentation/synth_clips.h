// The synthesised clips every sound event of the game plays, made once per engine.
#pragma once

#include <cstdint>

#include "engine/audio/sound_bank.h"

namespace engine {
class Engine;
}

namespace popfall {

// Every synthesised effect as an SFX event of the same name (ui_* in UI), and
// the looping music events music_gameplay and music_menu.
engine::SoundBank SynthesizedSoundBank(uint64_t seed);

// Fills the engine's sound bank with the generated clips when it has none yet.
void EnsureSynthesisedClips(engine::Engine& engine);

}  // namespace popfall
