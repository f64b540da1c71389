// The round's music and stings over the synthesised clips.
#include "game/presentation/round_sounds.h"

#include <vector>

#include "engine/audio/audio_system.h"
#include "engine/engine.h"
#include "game/presentation/synth_clips.h"

namespace popfall {
namespace {

struct Recipe {
  std::string_view event;
  std::string_view clip;
  std::string_view category;
  float volume;
  float pitch;
  bool loop;
};

// Challenge and end-of-round music reuse the two loops at other pitches, so
// each part of the game still sounds like its own place.
constexpr Recipe RECIPES[] = {
    {"Music_Gameplay", "music_gameplay", "Music", 0.55f, 1.0f, true},
    {"Music_Challenge", "music_gameplay", "Music", 0.55f, 1.06f, true},
    {"Music_Menu", "music_menu", "Music", 0.5f, 1.0f, true},
    {"Music_EOR", "music_menu", "Music", 0.5f, 1.12f, true},
    {"UI_StingToEOR", "reward", "SFX", 0.8f, 0.84f, false},
    {"Portal_TransEffect", "ui_whoosh", "SFX", 0.7f, 1.0f, false},
    {"SFX_Energy_Use", "combo_up", "SFX", 0.6f, 0.9f, false},
    {"SFX_Energy_Full", "reward", "SFX", 0.7f, 1.2f, false},
    {"SFX_ComboFail", "ui_back", "SFX", 0.6f, 0.7f, false},
    {"UI_BackPress", "ui_back", "UI", 0.6f, 1.0f, false},
    {"UI_Click", "ui_click", "UI", 0.6f, 1.0f, false},
    {"UI_FTUE", "ui_click", "UI", 0.5f, 1.3f, false},
    // The character screens: an unlock's reveal, an upgrade, a trait earned, the continue that follows.
    {"UI_CharUnlock", "reward", "UI", 0.8f, 1.0f, false},
    {"UI_CharUpgrade", "combo_up", "UI", 0.7f, 1.0f, false},
    {"UI_TraitUnlock", "reward", "UI", 0.7f, 1.3f, false},
    {"UI_TapContinue", "ui_click", "UI", 0.6f, 1.15f, false},
};

struct Registered {
  bool done = false;
};

}  // namespace

void RegisterRoundSounds(engine::Engine& engine) {
  Registered& registered = engine.Service<Registered>();
  if (registered.done) return;
  registered.done = true;
  engine::AudioSystem& audio = engine::AudioSystem::Of(engine);
  EnsureSynthesisedClips(engine);
  for (const Recipe& r : RECIPES) {
    engine::SoundEvent event;
    event.name = std::string(r.event);
    event.clips = {std::string(r.clip)};
    event.category = std::string(r.category);
    event.volume = r.volume;
    event.pitch = r.pitch;
    event.loop = r.loop;
    audio.AddEvent(std::move(event));
  }
}

}  // namespace popfall
