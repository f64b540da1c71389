// The game's door to sound: plays named events through the mixer and keeps
// track of their voices. Game thread only, except Mix (the device callback).
#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/audio_mixer.h"
#include "engine/audio/sound_bank.h"

namespace engine {

class Engine;

class AudioSystem {
 public:
  explicit AudioSystem(SoundBank bank = {});
  // The engine's instance (engine.Service<AudioSystem>()), empty until the
  // game fills its bank; the audio device's callback calls its Mix.
  static AudioSystem& Of(Engine& engine);
  AudioSystem(const AudioSystem&) = delete;
  AudioSystem& operator=(const AudioSystem&) = delete;

  AudioMixer& mixer() { return mixer_; }
  SoundBank& bank() { return bank_; }
  // Adds an event and creates its category when new.
  bool AddEvent(SoundEvent event);

  // Null id (and one warning per name) for an event the bank does not know.
  VoiceId Play(std::string_view eventName, float volumeScale = 1, float pitchScale = 1);
  void Stop(VoiceId id) { mixer_.Stop(id); }
  void StopEvent(std::string_view eventName);
  bool IsPlaying(VoiceId id) const { return mixer_.IsPlaying(id); }
  bool IsEventPlaying(std::string_view eventName);
  // The event's clips play from the first again.
  void ResetEvent(std::string_view eventName);

  // Unknown categories are logged once and ignored.
  void SetCategoryVolume(std::string_view category, float volume);
  float CategoryVolume(std::string_view category) const;
  void SetMasterVolume(float volume) { mixer_.SetMasterVolume(volume); }
  float MasterVolume() const { return mixer_.MasterVolume(); }
  // Named bus parameters: "Volume" (0..1) and "LPFcutoff" (hertz).
  void SetCategoryParameter(std::string_view category, std::string_view parameter, float value);

  void Mix(float* stereoInterleaved, int frames, int sampleRate) { mixer_.Mix(stereoInterleaved, frames, sampleRate); }

 private:
  int Category(std::string_view name) const;
  void WarnOnce(const std::string& key, const std::string& message) const;
  void Prune(std::vector<VoiceId>& voices) const;

  AudioMixer mixer_;
  SoundBank bank_;
  std::map<std::string, std::vector<VoiceId>, std::less<>> eventVoices_;
  std::map<std::string, size_t, std::less<>> nextClip_;
  mutable std::set<std::string, std::less<>> warned_;
  uint64_t plays_ = 0;
};

}  // namespace engine
