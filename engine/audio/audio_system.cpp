// Event playback, per-event voice lists and category settings by name.
#include "engine/audio/audio_system.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/engine.h"

namespace engine {
namespace {

// A fixed hash of the play count: spread without touching the game's random stream.
float Jitter(uint64_t n) {
  uint64_t z = n + 0x9e3779b97f4a7c15ull;
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
  z ^= z >> 31;
  // The top 24 bits fit a float exactly, so the quotient runs from 0 to just under 1 and the
  // result from -1 to just under 1.
  return static_cast<float>(z >> 40) / static_cast<float>(1ull << 24) * 2 - 1;
}

}  // namespace

AudioSystem::AudioSystem(SoundBank bank) : bank_(std::move(bank)) {}

AudioSystem& AudioSystem::Of(Engine& engine) { return engine.Service<AudioSystem>(); }

bool AudioSystem::AddEvent(SoundEvent event) {
  // Has to read the category before the event is moved away below. Registering it now lets the
  // game set its volume by name before the first play.
  mixer_.AddCategory(event.category);
  return bank_.AddEvent(std::move(event));
}

void AudioSystem::WarnOnce(const std::string& key, const std::string& message) const {
  // Callers prefix their keys, so an event and a category with the same name each get their own
  // warning.
  if (warned_.insert(key).second) Log::Warning(message);
}

int AudioSystem::Category(std::string_view name) const {
  int index = mixer_.CategoryIndex(name);
  if (index < 0) WarnOnce("category:" + std::string(name), "Unknown sound category '" + std::string(name) + "'");
  return index;
}

void AudioSystem::Prune(std::vector<VoiceId>& voices) const {
  // Voices that play out are dropped inside the mixer without notice to this class, so the lists
  // are checked against it on demand.
  std::erase_if(voices, [&](VoiceId id) { return !mixer_.IsPlaying(id); });
}

VoiceId AudioSystem::Play(std::string_view eventName, float volumeScale, float pitchScale) {
  const SoundBank::Entry* entry = bank_.FindEvent(eventName);
  if (!entry) {
    WarnOnce("event:" + std::string(eventName), "Unknown sound event '" + std::string(eventName) + "'");
    return {};
  }
  const SoundEvent& e = entry->event;
  size_t& turn = nextClip_[std::string(eventName)];
  // Clips take turns: with three of them the plays use 0, 1, 2, then 0 again. The clip list must
  // not be empty for the modulo to work.
  AudioClipPtr clip = entry->clips[turn % entry->clips.size()];
  turn = (turn + 1) % entry->clips.size();

  VoiceParams p;
  p.volume = e.volume * volumeScale;
  // With pitchVariation 0.1 and a jitter of -0.5 the factor is 1 - 0.05 = 0.95.
  p.pitch = e.pitch * pitchScale * (1 + e.pitchVariation * Jitter(plays_++));
  p.pan = e.pan;
  p.loop = e.loop;
  // Finds the category or adds it, which covers events put straight into the bank. When the table
  // is full the -1 becomes category 0.
  p.category = std::max(0, mixer_.AddCategory(e.category));
  VoiceId id = mixer_.Play(std::move(clip), p);
  auto& voices = eventVoices_[std::string(eventName)];
  // Without this, an event played often would pile up the ids of ended voices.
  Prune(voices);
  if (!id.IsNull()) voices.push_back(id);
  return id;
}

void AudioSystem::StopEvent(std::string_view eventName) {
  auto it = eventVoices_.find(eventName);
  if (it == eventVoices_.end()) return;
  // Ids of voices that have already ended match nothing in the mixer, so no pruning is needed
  // first.
  for (VoiceId id : it->second) mixer_.Stop(id);
  it->second.clear();
}

bool AudioSystem::IsEventPlaying(std::string_view eventName) {
  auto it = eventVoices_.find(eventName);
  if (it == eventVoices_.end()) return false;
  Prune(it->second);
  return !it->second.empty();
}

void AudioSystem::ResetEvent(std::string_view eventName) {
  auto it = nextClip_.find(eventName);
  // An event without an entry has not been played yet and starts from its first clip anyway.
  if (it != nextClip_.end()) it->second = 0;
}

void AudioSystem::SetCategoryVolume(std::string_view category, float volume) {
  int index = Category(category);
  if (index >= 0) mixer_.SetCategoryVolume(index, volume);
}

float AudioSystem::CategoryVolume(std::string_view category) const {
  int index = Category(category);
  return index >= 0 ? mixer_.CategoryVolume(index) : 0.0f;
}

void AudioSystem::SetCategoryParameter(std::string_view category, std::string_view parameter, float value) {
  int index = Category(category);
  if (index < 0) return;
  if (parameter == "Volume") mixer_.SetCategoryVolume(index, value);
  else if (parameter == "LPFcutoff") mixer_.SetCategoryLowPass(index, value);
  else WarnOnce("param:" + std::string(parameter), "Unknown mixer parameter '" + std::string(parameter) + "'");
}

}  // namespace engine
