// The game's synthesised sounds: every clip audible, bounded and short, the same for a seed, music that loops.
#include "game/presentation/synth_clips.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace popfall {
namespace {

// Synthesises the game's sound bank and measures its raw samples for loudness, bounds, length,
// repeatability and clean looping. The bank is built once from a fixed seed before the first test,
// shared by all tests through a static pointer, and deleted after the last. The tests only read
// it, so their order does not matter.
class SynthesizedBank : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { bank = new engine::SoundBank(SynthesizedSoundBank(7)); }
  static void TearDownTestSuite() {
    delete bank;
    bank = nullptr;
  }
  static engine::SoundBank* bank;
};
engine::SoundBank* SynthesizedBank::bank = nullptr;

TEST_F(SynthesizedBank, EveryClipIsAudibleBoundedAndShort) {
  const char* expected[] = {"pop", "bounce", "impact", "swap", "fling", "drop", "combo_up", "warning",
                            "ui_click", "reward", "music_gameplay", "music_menu"};
  for (const char* name : expected) EXPECT_NE(bank->FindClip(name), nullptr) << name;
  for (const std::string& name : bank->ClipNames()) {
    SCOPED_TRACE(name);
    engine::AudioClipPtr clip = bank->FindClip(name);
    double sum = 0;
    // The fatal assertions end the test at the first bad sample instead of reporting thousands of
    // them.
    for (float s : clip->samples) {
      ASSERT_TRUE(std::isfinite(s));
      ASSERT_LE(std::fabs(s), 1.0f);
      sum += s * s;
    }
    // Root mean square measures loudness over the whole clip, so one loud spike in near silence
    // does not pass. A steady sine would need a peak above about 0.028.
    double rms = std::sqrt(sum / static_cast<double>(clip->samples.size()));
    EXPECT_GT(rms, 0.02);
    // The name prefix picks the limits. Music may be longer and is excused from quiet ends,
    // because it loops.
    bool music = name.starts_with("music");
    EXPECT_LT(clip->Duration(), music ? 40.0f : 1.5f);
    if (!music) {
      EXPECT_LT(std::fabs(clip->samples.front()), 0.01f) << "starts without a click";
      EXPECT_LT(std::fabs(clip->samples.back()), 0.01f) << "ends without a click";
    }
  }
}

// Samples are compared for exact equality, so any source of randomness outside the seed would fail
// here.
TEST_F(SynthesizedBank, SameSeedGivesTheSameSound) {
  engine::SoundBank again = SynthesizedSoundBank(7);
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
    // When looping, the first sample follows the last. If the largest inner step is 0.05, a jump
    // from -0.03 to 0.01 at the seam passes, while one to 0.04 would be heard as a click.
    EXPECT_LE(std::fabs(s.front() - s.back()), maxStep) << name;
  }
}

}  // namespace
}  // namespace popfall
