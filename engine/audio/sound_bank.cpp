// Sound bank lookups and the default synthesised set.
#include "engine/audio/sound_bank.h"

#include "engine/audio/music_synth.h"
#include "engine/audio/sound_recipes.h"
#include "engine/core/log.h"

namespace engine {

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
  std::string name = event.name;
  entry.event = std::move(event);
  events_[std::move(name)] = std::move(entry);
  return true;
}

const SoundBank::Entry* SoundBank::FindEvent(std::string_view name) const {
  auto it = events_.find(name);
  return it == events_.end() ? nullptr : &it->second;
}

SoundBank SoundBank::Synthesized(uint64_t seed) {
  SoundBank bank;
  for (AudioClipPtr& clip : SynthesizeEffects(seed)) {
    SoundEvent e;
    e.name = clip->name;
    e.clips = {clip->name};
    if (e.name.starts_with("voice_")) e.category = "Voice";
    if (e.name.starts_with("ui_")) e.category = "UI";
    // Repeated pops and bounces sound less mechanical with a little spread.
    if (e.name == "pop" || e.name == "bounce" || e.name == "impact") e.pitchVariation = 0.06f;
    bank.AddClip(std::move(clip));
    bank.AddEvent(std::move(e));
  }
  MusicStyle gameplay;
  gameplay.name = "music_gameplay";
  MusicStyle menu;
  menu.name = "music_menu";
  menu.bpm = 92;
  menu.rootNote = 57;
  menu.progression = {5, 3, 0, 4};
  menu.drums = false;
  menu.arpeggioDensity = 0.55f;
  for (const MusicStyle& style : {gameplay, menu}) {
    bank.AddClip(SynthesizeMusicLoop(style, seed));
    SoundEvent e;
    e.name = style.name;
    e.clips = {style.name};
    e.category = "Music";
    e.loop = true;
    bank.AddEvent(std::move(e));
  }
  return bank;
}

}  // namespace engine
