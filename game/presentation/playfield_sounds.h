// The playfield's sound events: the row drop, the kill-line zap, the proximity warning, the virus spread and the glitch swap.
#pragma once

#include <string_view>

namespace engine {
class Engine;
}

namespace popfall {

enum class PlayfieldSound { RowShift, BottomZap, Warning, VirusSpread, GlitchSwap };

// "RowShift_Thud", "Points_BottomZap", "Warning_Proximity", "Virus_Spread", "Glitch_Swap".
std::string_view PlayfieldSoundEvent(PlayfieldSound sound);

// Adds the events (and the synthesised clips, if the bank has none) once, then plays.
void PlayPlayfieldSound(engine::Engine& engine, PlayfieldSound sound, float volume = 1);

}  // namespace popfall
