// The game's own sounds, from the engine's synthesiser, seeded from the run so every run sounds the same.
#include "game/presentation/synth_clips.h"

#include <string>

#include "engine/audio/audio_system.h"
#include "engine/audio/music_synth.h"
#include "engine/engine.h"
#include "game/presentation/sound_recipes.h"

namespace popfall {

engine::SoundBank SynthesizedSoundBank(uint64_t seed) {
  engine::SoundBank bank;
  for (engine::AudioClipPtr& clip : SynthesizeEffects(seed)) {
    engine::SoundEvent e;
    e.name = clip->name;
    e.clips = {clip->name};
    if (e.name.starts_with("ui_")) e.category = "UI";
    // Repeated pops and bounces sound less mechanical with a little spread.
    if (e.name == "pop" || e.name == "bounce" || e.name == "impact") e.pitchVariation = 0.06f;
    bank.AddClip(std::move(clip));
    bank.AddEvent(std::move(e));
  }
  engine::MusicStyle gameplay;
  gameplay.name = "music_gameplay";
  engine::MusicStyle menu;
  menu.name = "music_menu";
  menu.bpm = 92;
  menu.rootNote = 57;
  menu.progression = {5, 3, 0, 4};
  menu.drums = false;
  menu.arpeggioDensity = 0.55f;
  for (const engine::MusicStyle& style : {gameplay, menu}) {
    bank.AddClip(engine::SynthesizeMusicLoop(style, seed));
    engine::SoundEvent e;
    e.name = style.name;
    e.clips = {style.name};
    e.category = "Music";
    e.loop = true;
    bank.AddEvent(std::move(e));
  }
  return bank;
}

void EnsureSynthesisedClips(engine::Engine& engine) {
  engine::SoundBank& bank = engine::AudioSystem::Of(engine).bank();
  if (!bank.ClipNames().empty()) return;
  engine::SoundBank synth = SynthesizedSoundBank(engine.random().seed());
  for (const std::string& name : synth.ClipNames()) bank.AddClip(synth.FindClip(name));
}

}  // namespace popfall
