// The characters' voices, made in code: one recipe per character (pitch,
// throat, timbre, pace and a quirk of their own) sung over one melody per line,
// so each line sounds like its character and no character like another.
#pragma once

#include <cstdint>
#include <string>

#include "engine/audio/audio_clip.h"
#include "game/core/character_types.h"

namespace engine {
class Engine;
}

namespace popfall {

// Voices are speech-band sounds: half the effects' rate is plenty and halves their making.
constexpr int VOICE_SAMPLE_RATE = 22050;

// Bright: a buzzy saw; Nasal: a narrow pulse; Round: a soft triangle and sine.
enum class VoiceTimbre { Bright, Nasal, Round };

enum class VoiceQuirk {
  None,
  Bubbly,   // water: each syllable starts with a rising blip
  Yip,      // a fox's flick up at each onset
  Rumble,   // a giant's octave below
  Whee,     // wide glides, as if falling through the sky
  Wobble,   // a jelly's fast, deep vibrato and an octave above when excited
  Sparkle,  // bell overtones that twinkle
  Buzz,     // wings: the voice chopped at a wing beat
  Chime,    // ice: a ringing shimmer over the voice
  Growl,    // a rough, clipped rattle
  Rustle,   // leaves: breath that whispers around the words
  Trio,     // three voices, never quite together
  Crackle,  // sparks: clicks through the sound
  Echo,     // the night: each syllable comes back
};

struct VoiceRecipe {
  Characters character;
  float pitchHz;     // the speaking pitch
  float f1, f2;      // the throat's two formants (the vowel "a")
  VoiceTimbre timbre;
  float breath;      // 0..1 of noise in the voice
  float pace;        // syllables a second
  float vibratoHz, vibratoSemis;
  VoiceQuirk quirk;
};

// The character's voice; null for a value that is no character.
const VoiceRecipe* VoiceRecipeOf(Characters character);

// The clip of one line: "vo_<Character>_<Line>"; null for a value that is no character.
engine::AudioClipPtr SynthesizeVoiceLine(Characters character, CharacterVO line, uint64_t seed);

// The sound event that voices a character's line ("VO_<Character>_<Line>").
std::string CharacterVoiceEvent(Characters character, CharacterVO line);

// Makes the line's clip and event the first time it is spoken (about a
// millisecond), so a launch pays only for the lines that are heard.
void RegisterCharacterVoiceLine(engine::Engine& engine, Characters character, CharacterVO line);

}  // namespace popfall
