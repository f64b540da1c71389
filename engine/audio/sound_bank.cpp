// Sound bank lookups.
#include "engine/audio/sound_bank.h"

#include "engine/core/log.h"

namespace engine {

// Keeps clips and events in two maps keyed by name. AddEvent looks each clip name up through
// FindClip and stores the pointers found, so clips must be added before the events that use them.
void SoundBank::AddClip(AudioClipPtr clip) {
  if (!clip) return;
  std::string name = clip->name;
  clips_[std::move(name)] = std::move(clip);
}

AudioClipPtr SoundBank::FindClip(std::string_view name) const {
  auto it = clips_.find(name);
  return it == clips_.end() ? nullptr : it->second;
}

std::vector<std::string> SoundBank::ClipNames() const {
  std::vector<std::string> out;
  for (const auto& [name, clip] : clips_) out.push_back(name);
  return out;
}

bool SoundBank::AddEvent(SoundEvent event) {
  Entry entry;
  for (const std::string& clipName : event.clips) {
    if (AudioClipPtr clip = FindClip(clipName)) entry.clips.push_back(std::move(clip));
    else Log::Warning("Sound event '" + event.name + "' names unknown clip '" + clipName + "'");
  }
  if (entry.clips.empty()) {
    Log::Warning("Sound event '" + event.name + "' has no playable clip and is not added");
    return false;
  }
  // Copied first, because the next line moves the event and its name away.
  std::string name = event.name;
  entry.event = std::move(event);
  events_[std::move(name)] = std::move(entry);
  return true;
}

// Points into the map: adding other events leaves it valid, adding one of the same name overwrites
// what it points to.
const SoundBank::Entry* SoundBank::FindEvent(std::string_view name) const {
  auto it = events_.find(name);
  return it == events_.end() ? nullptr : &it->second;
}

}  // namespace engine
