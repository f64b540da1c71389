// A generated music loop: pad chords, bass, a plucked arpeggio and light drums.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace engine {

// Soft, filtered parts need no more; it halves the start-up cost of the loops.
constexpr int MUSIC_SAMPLE_RATE = 22050;

struct MusicStyle {
  std::string name = "music_loop";
  float bpm = 112;
  int rootNote = 60;                        // MIDI note of the key's tonic (major key)
  std::vector<int> progression{0, 4, 5, 3};  // scale degrees, one chord per bar, repeated
  int bars = 8;
  bool drums = true;
  float arpeggioDensity = 0.8f;  // chance that an eighth-note step plays
};

// The clip loops seamlessly: tails that run past the end are wrapped to the start.
AudioClipPtr SynthesizeMusicLoop(const MusicStyle& style, uint64_t seed);

}  // namespace engine
