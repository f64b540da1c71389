// Mixer sums, stops, pitch, panning, filtering and the output bound.
#include "engine/audio/audio_mixer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/math.h"

namespace engine {
namespace {

constexpr int RATE = 48000;

AudioClipPtr Constant(float value, size_t length, int rate = RATE) {
  auto c = std::make_shared<AudioClip>();
  c->name = "dc";
  c->sampleRate = rate;
  c->samples.assign(length, value);
  return c;
}

AudioClipPtr Tone(float hz, size_t length) {
  auto c = std::make_shared<AudioClip>();
  c->sampleRate = RATE;
  for (size_t i = 0; i < length; ++i) c->samples.push_back(0.5f * std::sin(2 * PI * hz * i / RATE));
  return c;
}

std::vector<float> Mix(AudioMixer& m, int frames) {
  std::vector<float> out(static_cast<size_t>(frames) * 2, 99.0f);
  m.Mix(out.data(), frames, RATE);
  return out;
}

TEST(AudioMixer, SumsVoicesAtCategoryAndMasterVolumes) {
  struct Case {
    const char* name;
    float sfxVolume, uiVolume, master, pan;
    float left, right;
  };
  const Case cases[] = {
      {"all full", 1, 1, 1, 0, 0.35f, 0.35f},
      {"categories scale their own voices", 0.5f, 1, 1, 0, 0.225f, 0.225f},
      {"master scales the sum", 0.5f, 1, 0.8f, 0, 0.18f, 0.18f},
      {"muted category", 0, 0, 1, 0, 0.0f, 0.0f},
      {"panned hard left", 1, 1, 1, -1, 0.35f, 0.1f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AudioMixer m;
    int sfx = m.CategoryIndex("SFX"), ui = m.CategoryIndex("UI");
    m.SetCategoryVolume(sfx, c.sfxVolume);
    m.SetCategoryVolume(ui, c.uiVolume);
    m.SetMasterVolume(c.master);
    m.Play(Constant(0.25f, 4096), {.pan = c.pan, .category = sfx});
    m.Play(Constant(0.1f, 4096), {.category = ui});
    auto out = Mix(m, 256);
    EXPECT_NEAR(out[200], c.left, 1e-5f);
    EXPECT_NEAR(out[201], c.right, 1e-5f);
  }
}

TEST(AudioMixer, StoppedAndFinishedVoicesAreSilent) {
  AudioMixer m;
  VoiceId stopped = m.Play(Constant(0.5f, 10000), {});
  VoiceId shortOne = m.Play(Constant(0.5f, 100), {});
  VoiceId looped = m.Play(Constant(0.2f, 100), {.loop = true});
  m.Stop(stopped);
  EXPECT_FALSE(m.IsPlaying(stopped));
  auto out = Mix(m, 400);
  EXPECT_NEAR(out[2 * 50], 0.7f, 1e-5f) << "one-shot and loop, not the stopped voice";
  EXPECT_NEAR(out[2 * 300], 0.2f, 1e-5f) << "the one-shot ended, the loop goes on";
  EXPECT_FALSE(m.IsPlaying(shortOne));
  EXPECT_TRUE(m.IsPlaying(looped));
  m.StopAll();
  auto silent = Mix(m, 64);
  for (float s : silent) ASSERT_EQ(s, 0.0f);
}

TEST(AudioMixer, PitchAndClipRateSetHowFastAClipIsRead) {
  struct Case {
    float pitch;
    int clipRate;
    int framesToEnd;
  };
  for (Case c : {Case{1, RATE, 1000}, Case{2, RATE, 500}, Case{1, RATE / 2, 2000}}) {
    SCOPED_TRACE(testing::Message() << "pitch " << c.pitch << " rate " << c.clipRate);
    AudioMixer m;
    VoiceId v = m.Play(Constant(0.5f, 1000, c.clipRate), {.pitch = c.pitch});
    Mix(m, c.framesToEnd - 10);
    EXPECT_TRUE(m.IsPlaying(v));
    auto out = Mix(m, 20);
    EXPECT_FALSE(m.IsPlaying(v));
    EXPECT_EQ(out[2 * 19], 0.0f);
  }
}

TEST(AudioMixer, OutputStaysWithinRangeAndVoicesAreCapped) {
  AudioMixer m;
  for (size_t i = 0; i < AudioMixer::MAX_VOICES + 5; ++i) m.Play(Constant(0.9f, 4096), {});
  EXPECT_EQ(m.VoiceCount(), AudioMixer::MAX_VOICES);
  for (float s : Mix(m, 128)) {
    ASSERT_LE(s, AudioMixer::LIMIT);
    ASSERT_GE(s, -AudioMixer::LIMIT);
  }
}

// Eight loud tones at once (a sum of 4, far past full scale) come out under
// the limit with the tone's shape kept, where clipping would square it off;
// after the burst the gain comes back and a quiet sound plays at its level.
TEST(AudioMixer, MasterLimiterTurnsABurstDownInsteadOfClipping) {
  AudioMixer m;
  const float hz = 100;  // 480 frames a period
  for (int i = 0; i < 8; ++i) m.Play(Tone(hz, RATE / 10), {});
  auto burst = Mix(m, RATE / 10);
  float loudest = 0;
  for (float s : burst) loudest = std::max(loudest, std::fabs(s));
  EXPECT_LE(loudest, AudioMixer::LIMIT);
  EXPECT_GT(loudest, 0.8f * AudioMixer::LIMIT) << "turned down, not silenced";
  // In the second period: the crest (90°) against 30° past the zero crossing, where a sine is at half.
  const size_t crest = 2 * (480 + 120), thirty = 2 * (480 + 40);
  EXPECT_NEAR(burst[thirty] / burst[crest], 0.5f, 0.05f) << "clipping would give nearly 1";

  Mix(m, RATE);  // silence, several release times
  m.Play(Constant(0.25f, 4096), {});
  EXPECT_NEAR(Mix(m, 256)[200], 0.25f, 1e-3f);
}

TEST(AudioMixer, LowPassMuffledBusLosesHighTones) {
  auto Rms = [](AudioMixer& m) {
    auto out = Mix(m, 8192);
    double sum = 0;
    for (size_t i = 4096; i < out.size(); ++i) sum += out[i] * out[i];
    return std::sqrt(sum / static_cast<double>(out.size() - 4096));
  };
  AudioMixer open, muffled;
  int music = open.CategoryIndex("Music");
  muffled.SetCategoryLowPass(music, 500);
  for (AudioMixer* m : {&open, &muffled}) {
    m->SetMasterVolume(0.8f);  // the two tones' crests stay under the master limiter
    m->Play(Tone(6000, 20000), {.category = music});
    m->Play(Tone(100, 20000), {.category = music});
  }
  double highAndLow = Rms(open);
  double mostlyLow = Rms(muffled);
  EXPECT_GT(highAndLow, 0.36);
  EXPECT_LT(mostlyLow, 0.32);  // the 100 Hz tone alone is about 0.28
  EXPECT_GT(mostlyLow, 0.24);
}

}  // namespace
}  // namespace engine
