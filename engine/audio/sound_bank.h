// Clips by name and the named sound events that play them.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace engine {

struct SoundEvent {
  std::string name;
  std::vector<std::string> clips;  // with several, each play takes the next in turn
  std::string category = "SFX";
  float volume = 1;
  float pitch = 1;
  float pitchVariation = 0;  // each play shifts pitch by up to ± this fraction
  float pan = 0;
  bool loop = false;
};

class SoundBank {
 public:
  struct Entry {
    SoundEvent event;
    std::vector<AudioClipPtr> clips;  // resolved when added
  };

  // Replaces a clip of the same name (events added later see the new one).
  void AddClip(AudioClipPtr clip);
  AudioClipPtr FindClip(std::string_view name) const;
  std::vector<std::string> ClipNames() const;

  // Unknown clip names are logged and left out; an event with no clip left is not added.
  bool AddEvent(SoundEvent event);
  const Entry* FindEvent(std::string_view name) const;

 private:
  std::map<std::string, AudioClipPtr, std::less<>> clips_;
  std::map<std::string, Entry, std::less<>> events_;
};

}  // namespace engine
