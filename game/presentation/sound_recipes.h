// The game's sound effects, made in code at start: short, soft-edged, deterministic for a seed.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace popfall {

constexpr int SFX_SAMPLE_RATE = 44100;

// pop, bounce, impact, swap, fling, drop, combo_up, warning, ui_click, ui_back,
// ui_whoosh and reward (the characters' voices are their own: character_voices.h).
std::vector<engine::AudioClipPtr> SynthesizeEffects(uint64_t seed);

}  // namespace popfall
