// Voice rendering with linear resampling, bus filtering and the final sum.
#include "engine/audio/audio_mixer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/math.h"

namespace engine {

// Turns playing voices into stereo blocks. Play queues a voice, then Mix resamples each one into
// its category's bus, filters the buses that have a low-pass, sums them and ends with master
// volume and limiter. The public methods take the mutex themselves, so the private helpers run
// with it held and must not lock again. Categories are only ever appended, so an index stays good
// for the mixer's life.
AudioMixer::AudioMixer() {
  for (const char* name : {"Music", "SFX", "Voice", "UI"}) AddCategory(name);
}

int AudioMixer::AddCategory(std::string_view name) {
  std::lock_guard lock(mutex_);
  for (int i = 0; i < categoryCount_; ++i)
    if (categories_[static_cast<size_t>(i)].name == name) return i;
  if (categoryCount_ >= MAX_CATEGORIES) return -1;
  categories_[static_cast<size_t>(categoryCount_)].name = std::string(name);
  return categoryCount_++;
}

int AudioMixer::CategoryIndex(std::string_view name) const {
  std::lock_guard lock(mutex_);
  for (int i = 0; i < categoryCount_; ++i)
    if (categories_[static_cast<size_t>(i)].name == name) return i;
  return -1;
}

std::string AudioMixer::CategoryName(int index) const {
  std::lock_guard lock(mutex_);
  return ValidCategory(index) ? categories_[static_cast<size_t>(index)].name : std::string();
}

void AudioMixer::SetCategoryVolume(int category, float volume) {
  std::lock_guard lock(mutex_);
  if (ValidCategory(category)) categories_[static_cast<size_t>(category)].volume = Clamp01(volume);
}

float AudioMixer::CategoryVolume(int category) const {
  std::lock_guard lock(mutex_);
  return ValidCategory(category) ? categories_[static_cast<size_t>(category)].volume : 0.0f;
}

void AudioMixer::SetCategoryLowPass(int category, float cutoffHz) {
  std::lock_guard lock(mutex_);
  if (ValidCategory(category)) categories_[static_cast<size_t>(category)].lowPassHz = std::max(10.0f, cutoffHz);
}

float AudioMixer::CategoryLowPass(int category) const {
  std::lock_guard lock(mutex_);
  return ValidCategory(category) ? categories_[static_cast<size_t>(category)].lowPassHz : LOW_PASS_OFF_HZ;
}

void AudioMixer::SetMasterVolume(float volume) {
  std::lock_guard lock(mutex_);
  master_ = Clamp01(volume);
}

float AudioMixer::MasterVolume() const {
  std::lock_guard lock(mutex_);
  return master_;
}

VoiceId AudioMixer::Play(AudioClipPtr clip, const VoiceParams& params) {
  // RenderVoice relies on this: it wraps by the clip's length and reads samples without checking
  // for an empty clip.
  if (!clip || clip->samples.empty() || clip->sampleRate <= 0) return {};
  std::lock_guard lock(mutex_);
  // New voices go to the back and removal keeps the order, so the front one is the oldest. Looping
  // voices are not spared.
  if (voices_.size() >= MAX_VOICES) voices_.erase(voices_.begin());
  Voice v;
  v.id = VoiceId{nextId_++};
  v.clip = std::move(clip);
  v.params = params;
  v.params.volume = std::max(0.0f, params.volume);
  v.params.pan = std::clamp(params.pan, -1.0f, 1.0f);
  // The floor above zero keeps a one-shot moving, since at pitch 0 it would never reach its end
  // and free its slot.
  v.params.pitch = std::clamp(params.pitch, 0.05f, 8.0f);
  // Mix indexes its arrays with this value unchecked, so an unknown category falls back to the
  // first one.
  if (!ValidCategory(v.params.category)) v.params.category = 0;
  voices_.push_back(std::move(v));
  return voices_.back().id;
}

void AudioMixer::Stop(VoiceId id) {
  std::lock_guard lock(mutex_);
  std::erase_if(voices_, [&](const Voice& v) { return v.id == id; });
}

void AudioMixer::StopCategory(int category) {
  std::lock_guard lock(mutex_);
  std::erase_if(voices_, [&](const Voice& v) { return v.params.category == category; });
}

void AudioMixer::StopAll() {
  std::lock_guard lock(mutex_);
  voices_.clear();
}

bool AudioMixer::IsPlaying(VoiceId id) const {
  std::lock_guard lock(mutex_);
  return std::any_of(voices_.begin(), voices_.end(), [&](const Voice& v) { return v.id == id; });
}

void AudioMixer::SetVoiceVolume(VoiceId id, float volume) {
  std::lock_guard lock(mutex_);
  for (Voice& v : voices_)
    if (v.id == id) v.params.volume = std::max(0.0f, volume);
}

size_t AudioMixer::VoiceCount() const {
  std::lock_guard lock(mutex_);
  return voices_.size();
}

// Standard second-order low-pass (Q = 0.707): a gentle 12 dB per octave muffle.
void AudioMixer::Biquad::Design(float cutoffHz, int sampleRate) {
  // Stores the cut-off as requested, not as limited below, because Mix compares it with the
  // category's setting to decide whether to design again.
  designedHz = cutoffHz;
  designedRate = sampleRate;
  // Keeps the corner below half the sample rate: 15000 Hz asked for at 22050 Hz is designed at
  // 9922.5 Hz.
  float fc = std::min(cutoffHz, 0.45f * static_cast<float>(sampleRate));
  float w = 2 * PI * fc / static_cast<float>(sampleRate);
  float alpha = std::sin(w) / (2 * 0.7071f);
  float c = std::cos(w);
  float a0 = 1 + alpha;
  b0 = (1 - c) / 2 / a0;
  b1 = (1 - c) / a0;
  b2 = b0;
  a1 = -2 * c / a0;
  a2 = (1 - alpha) / a0;
}

float AudioMixer::Biquad::Run(int ch, float x) {
  // Transposed direct form II keeps the state small and stable in float.
  float y = b0 * x + z1[ch];
  // Needs the old z2, so it has to run before the next line overwrites it.
  z1[ch] = b1 * x - a1 * y + z2[ch];
  z2[ch] = b2 * x - a2 * y;
  return y;
}

bool AudioMixer::RenderVoice(Voice& v, float* bus, int frames, int sampleRate) {
  const std::vector<float>& s = v.clip->samples;
  const double length = static_cast<double>(s.size());
  // Clip samples to advance per output frame: a 22050 Hz clip at pitch 2 on a 44100 Hz output
  // gives 2 * 22050 / 44100 = 1.
  const double step = v.params.pitch * v.clip->sampleRate / static_cast<double>(sampleRate);
  // Panning only turns down the far side: pan 0.5 gives left 0.5 and right min(1, 1.5) = 1.
  const float left = v.params.volume * std::min(1.0f, 1.0f - v.params.pan);
  const float right = v.params.volume * std::min(1.0f, 1.0f + v.params.pan);
  for (int f = 0; f < frames; ++f) {
    if (v.position >= length) {
      if (!v.params.loop) return false;
      // Keeps the overshoot instead of restarting at 0, so the loop stays in time: position 100.5
      // in a 100-sample clip goes on from 0.5.
      v.position = std::fmod(v.position, length);
    }
    auto i = static_cast<size_t>(v.position);
    float frac = static_cast<float>(v.position - static_cast<double>(i));
    // A loop reads across its seam; a one-shot fades into silence after its last sample.
    float next = i + 1 < s.size() ? s[i + 1] : (v.params.loop ? s[0] : 0.0f);
    float x = s[i] + (next - s[i]) * frac;
    bus[2 * f] += x * left;
    bus[2 * f + 1] += x * right;
    v.position += step;
  }
  // Lets a one-shot that ran out on the block's last frame be removed now, not one block later.
  return v.params.loop || v.position < length;
}

void AudioMixer::Mix(float* out, int frames, int sampleRate) {
  if (frames <= 0) return;
  // Comes before the rate check so that a bad rate still yields silence and not leftover memory.
  std::fill(out, out + 2 * frames, 0.0f);
  if (sampleRate <= 0) return;
  std::lock_guard lock(mutex_);
  const size_t n = static_cast<size_t>(frames) * 2;
  std::array<bool, MAX_CATEGORIES> used{};
  for (int c = 0; c < categoryCount_; ++c) {
    Category& cat = categories_[static_cast<size_t>(c)];
    // Buses never shrink, so allocation here happens only when a block is larger than the bus has
    // held before.
    if (cat.bus.size() < n) cat.bus.resize(n);
    std::fill(cat.bus.begin(), cat.bus.begin() + static_cast<long>(n), 0.0f);
  }
  std::erase_if(voices_, [&](Voice& v) {
    // Marked before rendering, because a voice that ends in this block may still have written
    // frames to its bus.
    used[static_cast<size_t>(v.params.category)] = true;
    return !RenderVoice(v, categories_[static_cast<size_t>(v.params.category)].bus.data(), frames, sampleRate);
  });
  for (int c = 0; c < categoryCount_; ++c) {
    Category& cat = categories_[static_cast<size_t>(c)];
    bool filtered = cat.lowPassHz < LOW_PASS_OFF_HZ;
    // An idle unfiltered bus adds nothing; a filtered one still rings out its tail.
    if (!filtered) cat.filter = Biquad{};  // a later muffle starts from rest, not a stale tail
    if (!used[static_cast<size_t>(c)] && !filtered) continue;
    // Design leaves the delay values z1 and z2 alone, so a moving cut-off carries on from the
    // running signal.
    if (filtered && (cat.filter.designedHz != cat.lowPassHz || cat.filter.designedRate != sampleRate))
      cat.filter.Design(cat.lowPassHz, sampleRate);
    for (size_t i = 0; i < n; ++i) {
      // Samples are interleaved, so the low bit of i picks the left or right filter state.
      float x = filtered ? cat.filter.Run(static_cast<int>(i & 1), cat.bus[i]) : cat.bus[i];
      out[i] += x * cat.volume;
    }
  }
  LimitMaster(out, frames, sampleRate);
}

void AudioMixer::LimitMaster(float* out, int frames, int sampleRate) {
  // No look-ahead: the gain drops on the frame that would pass the limit, which
  // keeps every sample under it; after the hold it rises on a one-pole curve.
  const float rate = static_cast<float>(sampleRate);
  // Share of the remaining gap to full gain closed per frame: at 48000 Hz it is 1 - exp(-1 /
  // 7200), about 0.00014.
  const float release = 1.0f - std::exp(-1.0f / (LIMITER_RELEASE_SECONDS * rate));
  const int hold = static_cast<int>(LIMITER_HOLD_SECONDS * rate);
  for (int f = 0; f < frames; ++f) {
    float& left = out[2 * f];
    float& right = out[2 * f + 1];
    // Applied before the peak is measured, so the limiter judges the level that will really leave
    // the mixer.
    left *= master_;
    right *= master_;
    const float peak = std::max(std::fabs(left), std::fabs(right));
    // A peak of 1.8 allows a gain of 0.9 / 1.8 = 0.5.
    const float allowed = peak > LIMIT ? LIMIT / peak : 1.0f;
    if (allowed < limiterGain_) {
      limiterGain_ = allowed;
      limiterHold_ = hold;
    } else if (limiterHold_ > 0) {
      limiterHold_--;
    } else {
      // Capped by what this frame allows, so the recovery cannot push a loud frame over the limit.
      limiterGain_ = std::min(allowed, limiterGain_ + (1.0f - limiterGain_) * release);
    }
    // Both channels share one gain, which keeps the stereo balance; the clamp takes up float
    // rounding.
    left = std::clamp(left * limiterGain_, -LIMIT, LIMIT);
    right = std::clamp(right * limiterGain_, -LIMIT, LIMIT);
  }
}

}  // namespace engine
