// The shooter's sound events over the synthesised clips.
#include "game/presentation/shooter_sounds.h"

#include <string>
#include <vector>

#include "engine/audio/audio_system.h"
#include "engine/engine.h"
#include "game/presentation/synth_clips.h"

namespace popfall {

namespace {

// Ties each shooter sound to a named event, its clips and its loudness in one table, and adds
// those events to an engine's sound bank. RegisterShooterSounds does this once per engine, with
// the Registered service as the mark, after making sure the bank has clips. PlayShooterSound
// registers on demand, then looks up the event name and plays it.
struct Recipe {
  ShooterSound sound;
  std::string_view event;
  // Names of clips in the bank. Rows may share one: "swap" serves Hold at volume 0.35 and Swap at
  // 0.6.
  std::vector<std::string> clips;
  float volume;
  float pitchVariation;
};

const std::vector<Recipe>& Recipes() {
  static const std::vector<Recipe> recipes{
      {ShooterSound::Grab, "Bubl_Grab", {"ui_click"}, 0.5f, 0.05f},
      {ShooterSound::Hold, "Bubl_Hold", {"swap"}, 0.35f, 0.05f},
      {ShooterSound::Idle, "Bubl_Idle", {"ui_back"}, 0.3f, 0.0f},
      {ShooterSound::Fling, "Bubl_Fling", {"fling"}, 0.8f, 0.06f},
      {ShooterSound::WallBounce, "Bubl_WallBounce", {"bounce"}, 0.7f, 0.08f},
      {ShooterSound::Impact, "Bubl_Impact", {"impact"}, 0.8f, 0.05f},
      {ShooterSound::Pop, "Bubl_Explo", {"pop"}, 0.7f, 0.15f},
      {ShooterSound::Fall, "Points_BublFall", {"drop"}, 0.7f, 0.05f},
      {ShooterSound::Swap, "SFX_BubbleSwap", {"swap"}, 0.6f, 0.05f},
      {ShooterSound::Charge, "Points_SpecialCharge", {"combo_up"}, 0.4f, 0.1f},
      {ShooterSound::Zap, "Strike_Zap", {"impact"}, 0.35f, 0.2f},
      {ShooterSound::GoodMatch, "Strike_GoodMatch", {"combo_up"}, 0.6f, 0.0f},
      {ShooterSound::BadMatch, "Strike_BadMatch", {"ui_back"}, 0.4f, 0.0f},
      {ShooterSound::PowerPickup, "Pickup_LineEx_PowerUp", {"combo_up"}, 0.6f, 0.0f},
      {ShooterSound::GatlingShot, "Gatling_Shot", {"impact"}, 0.3f, 0.25f},
  };
  return recipes;
}

struct Registered {
  bool done = false;
};

}  // namespace

// Searches the table row by row. The returned view points at a string literal, so it stays valid;
// a sound without a row gives an empty view.
std::string_view ShooterSoundEvent(ShooterSound sound) {
  for (const Recipe& r : Recipes())
    if (r.sound == sound) return r.event;
  return {};
}

void RegisterShooterSounds(engine::Engine& engine) {
  Registered& registered = engine.Service<Registered>();
  if (registered.done) return;
  // Marked before the work starts, so a nested call would return at once.
  registered.done = true;
  engine::AudioSystem& audio = engine::AudioSystem::Of(engine);
  EnsureSynthesisedClips(engine);
  engine::SoundBank& bank = audio.bank();
  for (const Recipe& r : Recipes()) {
    // An event already in the bank under this name wins and keeps its own clips, volume and pitch
    // spread.
    if (bank.FindEvent(r.event)) continue;
    engine::SoundEvent event;
    event.name = std::string(r.event);
    event.clips = r.clips;
    event.volume = r.volume;
    event.pitchVariation = r.pitchVariation;
    audio.AddEvent(std::move(event));
  }
}

void PlayShooterSound(engine::Engine& engine, ShooterSound sound, float volume) {
  RegisterShooterSounds(engine);
  engine::AudioSystem::Of(engine).Play(ShooterSoundEvent(sound), volume);
}

}  // namespace popfall
