// The game's sound effects, made in code at start: short, soft-edged, deterministic for a seed.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace popfall {

constexpr int SFX_SAMPLE_RATE = 44100;

// pop, bounce, impact, swap, fling, drop, combo_up, warning, ui_click, ui_back,
// ui_whoosh, reward, and voice_blip_0 … voice_blip_5 (rising and falling vowels
// at different pitches, for characters to pick from).
std::vector<engine::AudioClipPtr> SynthesizeEffects(uint64_t seed);

}  // namespace popfall
