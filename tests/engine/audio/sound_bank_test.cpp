// Synthesised clips and event playback through the audio system.
#include "engine/audio/audio_system.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/log.h"

namespace engine {
namespace {

class SynthesizedBank : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { bank = new SoundBank(SoundBank::Synthesized(7)); }
  static void TearDownTestSuite() {
    delete bank;
    bank = nullptr;
  }
  static SoundBank* bank;
};
SoundBank* SynthesizedBank::bank = nullptr;

TEST_F(SynthesizedBank, EveryClipIsAudibleBoundedAndShort) {
  const char* expected[] = {"pop", "bounce", "impact", "swap", "fling", "drop", "combo_up", "warning",
                            "ui_click", "reward", "voice_blip_0", "voice_blip_5", "music_gameplay", "music_menu"};
  for (const char* name : expected) EXPECT_NE(bank->FindClip(name), nullptr) << name;
  for (const std::string& name : bank->ClipNames()) {
    SCOPED_TRACE(name);
    AudioClipPtr clip = bank->FindClip(name);
    double sum = 0;
    for (float s : clip->samples) {
      ASSERT_TRUE(std::isfinite(s));
      ASSERT_LE(std::fabs(s), 1.0f);
      sum += s * s;
    }
    double rms = std::sqrt(sum / static_cast<double>(clip->samples.size()));
    EXPECT_GT(rms, 0.02);
    bool music = name.starts_with("music");
    EXPECT_LT(clip->Duration(), music ? 40.0f : 1.5f);
    if (!music) {
      EXPECT_LT(std::fabs(clip->samples.front()), 0.01f) << "starts without a click";
      EXPECT_LT(std::fabs(clip->samples.back()), 0.01f) << "ends without a click";
    }
  }
}

TEST_F(SynthesizedBank, SameSeedGivesTheSameSound) {
  SoundBank again = SoundBank::Synthesized(7);
  for (const std::string& name : bank->ClipNames())
    EXPECT_EQ(again.FindClip(name)->samples, bank->FindClip(name)->samples) << name;
  EXPECT_EQ(bank->FindEvent("music_gameplay")->event.category, "Music");
  EXPECT_TRUE(bank->FindEvent("music_gameplay")->event.loop);
}

TEST_F(SynthesizedBank, MusicLoopsWithoutASeam) {
  for (const char* name : {"music_gameplay", "music_menu"}) {
    const auto& s = bank->FindClip(name)->samples;
    // The step across the seam is no bigger than steps inside the loop.
    float maxStep = 0;
    for (size_t i = 1; i < s.size(); ++i) maxStep = std::max(maxStep, std::fabs(s[i] - s[i - 1]));
    EXPECT_LE(std::fabs(s.front() - s.back()), maxStep) << name;
  }
}

AudioClipPtr Dc(const char* name, float value) {
  auto c = std::make_shared<AudioClip>();
  c->name = name;
  c->sampleRate = 48000;
  c->samples.assign(48000, value);
  return c;
}

TEST(AudioSystem, EventsPlayTheirClipsInTurnAndStopTogether) {
  AudioSystem audio;
  audio.bank().AddClip(Dc("a", 0.1f));
  audio.bank().AddClip(Dc("b", 0.2f));
  ASSERT_TRUE(audio.AddEvent({.name = "Bubl_Explo", .clips = {"a", "b"}, .category = "Gameplay"}));
  auto Level = [&] {
    std::vector<float> out(64);
    audio.Mix(out.data(), 32, 48000);
    return out[0];
  };
  VoiceId first = audio.Play("Bubl_Explo");
  EXPECT_NEAR(Level(), 0.1f, 1e-6f);
  audio.Play("Bubl_Explo");
  EXPECT_NEAR(Level(), 0.3f, 1e-6f);
  audio.SetCategoryVolume("Gameplay", 0.5f);
  EXPECT_NEAR(Level(), 0.15f, 1e-6f) << "the event's own category was created";
  EXPECT_TRUE(audio.IsEventPlaying("Bubl_Explo"));
  audio.StopEvent("Bubl_Explo");
  EXPECT_FALSE(audio.IsPlaying(first));
  EXPECT_FALSE(audio.IsEventPlaying("Bubl_Explo"));
  audio.ResetEvent("Bubl_Explo");
  audio.Play("Bubl_Explo");
  EXPECT_NEAR(Level(), 0.05f, 1e-6f) << "after a reset the first clip plays again";
}

TEST(AudioSystem, UnknownNamesWarnOnceAndPlayNothing) {
  LogCapture capture;
  AudioSystem audio;
  EXPECT_TRUE(audio.Play("Nope").IsNull());
  EXPECT_TRUE(audio.Play("Nope").IsNull());
  audio.SetCategoryVolume("Ducker", 1);
  audio.SetCategoryParameter("Ducker", "Volume", 1);
  audio.SetCategoryParameter("Music", "Reverb", 1);
  EXPECT_FALSE(audio.AddEvent({.name = "Broken", .clips = {"missing"}}));
  int unknownEvent = 0, unknownCategory = 0;
  for (const auto& r : capture.Records()) {
    if (r.message == "Unknown sound event 'Nope'") unknownEvent++;
    if (r.message == "Unknown sound category 'Ducker'") unknownCategory++;
  }
  EXPECT_EQ(unknownEvent, 1);
  EXPECT_EQ(unknownCategory, 1);
  EXPECT_TRUE(capture.Contains(LogLevel::Warning, "Unknown mixer parameter 'Reverb'"));
  EXPECT_TRUE(capture.Contains(LogLevel::Warning, "names unknown clip 'missing'"));
  EXPECT_EQ(audio.mixer().VoiceCount(), 0u);
}

}  // namespace
}  // namespace engine
