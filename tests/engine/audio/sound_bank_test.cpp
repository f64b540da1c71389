// Event playback through the audio system.
#include "engine/audio/audio_system.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"

namespace engine {
namespace {

// Plays named events through an AudioSystem and reads the mixed samples back, so that one sample
// tells which clips sound and how loudly. Dc makes a second of constant signal; voices add up, so
// 0.3 means 0.1 and 0.2 together. Clips go into the bank before the event that names them, since
// AddEvent refuses an unknown clip.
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
  // Each call also moves the voices on by 32 frames, far too few to reach the end of a
  // 48000-sample clip.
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
  // The category volume outlives both the stop and the reset: 0.1 × 0.5 = 0.05.
  EXPECT_NEAR(Level(), 0.05f, 1e-6f) << "after a reset the first clip plays again";
}

TEST(AudioSystem, UnknownNamesWarnOnceAndPlayNothing) {
  LogCapture capture;
  AudioSystem audio;
  EXPECT_TRUE(audio.Play("Nope").IsNull());
  EXPECT_TRUE(audio.Play("Nope").IsNull());
  audio.SetCategoryVolume("Ducker", 1);
  // A different call with the same unknown category must not warn a second time.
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
