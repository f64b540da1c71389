// Software mixer: voices summed into category buses, each with volume and a
// low-pass, then the master volume and a peak limiter on the master bus. The device callback thread calls Mix; the
// game thread plays and stops voices. One mutex guards both sides: a mix of a
// few dozen voices holds it for microseconds, so the game never waits long.
#pragma once

#include <array>
#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace engine {

struct VoiceId {
  uint64_t value = 0;
  bool IsNull() const { return value == 0; }
  bool operator==(const VoiceId&) const = default;
};

struct VoiceParams {
  float volume = 1;
  float pan = 0;    // -1 left … 1 right; the centre plays at full level on both sides
  float pitch = 1;  // playback rate
  bool loop = false;
  int category = 0;
};

class AudioMixer {
 public:
  static constexpr int MAX_CATEGORIES = 16;
  static constexpr size_t MAX_VOICES = 48;
  // A cut-off at or above this leaves the bus unfiltered.
  static constexpr float LOW_PASS_OFF_HZ = 20000.0f;
  // The master bus never goes past this: a frame that would is turned down
  // at once, the gain holds (longer than a period of the lowest tones, so a
  // loud wave keeps its shape) and then comes back over the release time: a
  // big burst of pops is quieter for a moment instead of clipped.
  static constexpr float LIMIT = 0.9f;
  static constexpr float LIMITER_HOLD_SECONDS = 0.025f;
  static constexpr float LIMITER_RELEASE_SECONDS = 0.15f;

  // Starts with the categories Music, SFX, Voice and UI (indices 0..3).
  AudioMixer();
  AudioMixer(const AudioMixer&) = delete;
  AudioMixer& operator=(const AudioMixer&) = delete;

  // Returns the index of the named category, adding it when new (-1 when full).
  int AddCategory(std::string_view name);
  int CategoryIndex(std::string_view name) const;  // -1 when unknown
  std::string CategoryName(int index) const;

  void SetCategoryVolume(int category, float volume);  // clamped to 0..1
  float CategoryVolume(int category) const;
  void SetCategoryLowPass(int category, float cutoffHz);
  float CategoryLowPass(int category) const;
  void SetMasterVolume(float volume);
  float MasterVolume() const;

  // A full mixer replaces its oldest voice. Null id for a missing or empty clip.
  VoiceId Play(AudioClipPtr clip, const VoiceParams& params);
  void Stop(VoiceId id);
  void StopCategory(int category);
  void StopAll();
  bool IsPlaying(VoiceId id) const;
  void SetVoiceVolume(VoiceId id, float volume);
  size_t VoiceCount() const;

  // Writes frames × 2 interleaved stereo samples, each within ±LIMIT.
  void Mix(float* stereoInterleaved, int frames, int sampleRate);

 private:
  struct Voice {
    VoiceId id;
    AudioClipPtr clip;
    VoiceParams params;
    double position = 0;  // in clip samples
  };
  struct Biquad {
    float b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0;
    float z1[2] = {0, 0}, z2[2] = {0, 0};
    float designedHz = -1;
    int designedRate = 0;
    void Design(float cutoffHz, int sampleRate);
    float Run(int channel, float x);
  };
  struct Category {
    std::string name;
    float volume = 1;
    float lowPassHz = LOW_PASS_OFF_HZ;
    Biquad filter;
    std::vector<float> bus;
  };

  bool ValidCategory(int category) const { return category >= 0 && category < categoryCount_; }
  // Adds one voice into its bus; false when a one-shot voice has ended.
  bool RenderVoice(Voice& voice, float* bus, int frames, int sampleRate);
  // Master volume and limiter over the summed frames, in place.
  void LimitMaster(float* stereoInterleaved, int frames, int sampleRate);

  mutable std::mutex mutex_;
  std::array<Category, MAX_CATEGORIES> categories_;
  int categoryCount_ = 0;
  float master_ = 1;
  float limiterGain_ = 1;  // the master bus limiter's gain now, in (0, 1]
  int limiterHold_ = 0;    // frames left before that gain may rise
  std::vector<Voice> voices_;
  uint64_t nextId_ = 1;
};

}  // namespace engine
