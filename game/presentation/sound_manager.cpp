// Sound event bookkeeping.
#include "game/presentation/sound_manager.h"

#include "engine/audio/audio_system.h"
#include "engine/engine.h"
#include "game/presentation/character_voices.h"
#include "game/presentation/round_sounds.h"
#include "game/presentation/shooter_sounds.h"

namespace popfall {

// Records which named events were started and forwards them to the audio system. PlayEvent notes
// the name even if the bank lacks the event, so IsPlaying tells what was asked for, not what is
// heard, and the name stays until StopEvent. Both sets of events are registered before the bank is
// searched, otherwise the first call could miss its event.
void SoundManager::PlayEvent(std::string_view name) {
  playing_.emplace(name);
  RegisterShooterSounds(engine());
  RegisterRoundSounds(engine());
  engine::AudioSystem& audio = engine::AudioSystem::Of(engine());
  if (audio.bank().FindEvent(name)) audio.Play(name);
}

void SoundManager::StopEvent(std::string_view name) {
  // Looked up first because find takes a string_view through std::less<>, so no temporary string
  // is needed to erase.
  if (auto it = playing_.find(name); it != playing_.end()) playing_.erase(it);
  engine::AudioSystem::Of(engine()).StopEvent(name);
}

void SoundManager::PlayCharacterVO(Characters character, CharacterVO line) {
  lastVoiceLine_ = VoiceLine{character, line};
  RegisterCharacterVoiceLine(engine(), character, line);
  engine::AudioSystem& audio = engine::AudioSystem::Of(engine());
  std::string event = CharacterVoiceEvent(character, line);
  if (audio.bank().FindEvent(event)) audio.Play(event);
}

}  // namespace popfall
