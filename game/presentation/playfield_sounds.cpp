// Playfield sound events over the synthesised clips.
#include "game/presentation/playfield_sounds.h"

#include <string>
#include <vector>

#include "engine/audio/audio_system.h"
#include "engine/engine.h"
#include "game/presentation/shooter_sounds.h"

namespace popfall {
namespace {

// Maps each playfield sound to a named event over an existing clip and plays it by that name. The
// first play registers the whole table, so callers need no setup step; later plays go straight to
// the audio system. The Registered flag is held as an engine service rather than a global.
struct Recipe {
  PlayfieldSound sound;
  std::string_view event;
  const char* clip;
  float volume;
  float pitchVariation;
};

constexpr Recipe RECIPES[] = {
    {PlayfieldSound::RowShift, "RowShift_Thud", "drop", 0.9f, 0.0f},
    {PlayfieldSound::BottomZap, "Points_BottomZap", "bounce", 0.6f, 0.2f},
    {PlayfieldSound::Warning, "Warning_Proximity", "warning", 0.8f, 0.0f},
    {PlayfieldSound::VirusSpread, "Virus_Spread", "swap", 0.5f, 0.1f},
    {PlayfieldSound::GlitchSwap, "Glitch_Swap", "ui_click", 0.35f, 0.3f},
};

struct Registered {
  bool done = false;
};

void Register(engine::Engine& engine) {
  Registered& registered = engine.Service<Registered>();
  if (registered.done) return;
  registered.done = true;
  // Comes before the loop so the clips are there when events that refer to them are added.
  RegisterShooterSounds(engine);  // brings the synthesised clips
  engine::AudioSystem& audio = engine::AudioSystem::Of(engine);
  for (const Recipe& r : RECIPES) {
    // An event already in the bank under this name is kept, and the recipe is not used.
    if (audio.bank().FindEvent(r.event)) continue;
    engine::SoundEvent event;
    event.name = std::string(r.event);
    event.clips = {r.clip};
    event.volume = r.volume;
    event.pitchVariation = r.pitchVariation;
    audio.AddEvent(std::move(event));
  }
}

}  // namespace

std::string_view PlayfieldSoundEvent(PlayfieldSound sound) {
  for (const Recipe& r : RECIPES)
    if (r.sound == sound) return r.event;
  // A value with no row in the table gives an empty name.
  return {};
}

void PlayPlayfieldSound(engine::Engine& engine, PlayfieldSound sound, float volume) {
  Register(engine);
  engine::AudioSystem::Of(engine).Play(PlayfieldSoundEvent(sound), volume);
}

}  // namespace popfall
