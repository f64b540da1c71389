// Clips come from the engine's synthesiser, seeded from the run, so every run sounds the same.
#include "game/presentation/synth_clips.h"

#include <string>

#include "engine/audio/audio_system.h"
#include "engine/engine.h"

namespace popfall {

void EnsureSynthesisedClips(engine::Engine& engine) {
  engine::SoundBank& bank = engine::AudioSystem::Of(engine).bank();
  if (!bank.ClipNames().empty()) return;
  engine::SoundBank synth = engine::SoundBank::Synthesized(engine.random().seed());
  for (const std::string& name : synth.ClipNames()) bank.AddClip(synth.FindClip(name));
}

}  // namespace popfall
