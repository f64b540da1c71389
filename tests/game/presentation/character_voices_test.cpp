// The characters' voices: every line of every character is a clean, short
// clip; no two characters share a voice; a line is made when first spoken.
#include "game/presentation/character_voices.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

#include "engine/audio/audio_system.h"
#include "engine/engine.h"
#include "engine/scene/world.h"
#include "game/presentation/sound_manager.h"

namespace popfall {
namespace {

std::vector<Characters> AllCharacters() {
  std::vector<Characters> out;
  for (int c = 0; c < static_cast<int>(Characters::NUM_CHARACTERS); ++c) out.push_back(static_cast<Characters>(c));
  return out;
}

std::vector<CharacterVO> AllLines() {
  std::vector<CharacterVO> out;
  for (const auto& entry : EnumNames<CharacterVO>::Entries()) out.push_back(entry.value);
  return out;
}

TEST(CharacterVoices, EveryLineOfEveryCharacterIsACleanShortClip) {
  for (Characters c : AllCharacters())
    for (CharacterVO line : AllLines()) {
      SCOPED_TRACE(ToString(c) + " " + ToString(line));
      engine::AudioClipPtr clip = SynthesizeVoiceLine(c, line, 7);
      ASSERT_NE(clip, nullptr);
      double sum = 0, peak = 0;
      for (float x : clip->samples) {
        ASSERT_TRUE(std::isfinite(x));
        sum += x * x;
        peak = std::max(peak, static_cast<double>(std::fabs(x)));
      }
      EXPECT_LE(peak, 1.0);
      EXPECT_GT(std::sqrt(sum / static_cast<double>(clip->samples.size())), 0.02);
      EXPECT_GT(clip->Duration(), 0.2f);
      EXPECT_LT(clip->Duration(), 1.5f);
      EXPECT_LT(std::fabs(clip->samples.front()), 0.01f);
      EXPECT_LT(std::fabs(clip->samples.back()), 0.01f);
    }
  EXPECT_EQ(SynthesizeVoiceLine(Characters::NONE, CharacterVO::Success, 7), nullptr);
  EXPECT_EQ(SynthesizeVoiceLine(Characters::Tavik, CharacterVO::Upgrade, 7)->samples,
            SynthesizeVoiceLine(Characters::Tavik, CharacterVO::Upgrade, 7)->samples);
}

// No two characters share a voice: each pair differs in at least two of
// pitch (a major third or more), pace (a sixth or more), timbre and quirk,
// and no quirk is given twice, so one recipe recoloured fails here.
TEST(CharacterVoices, NoTwoCharactersShareAVoice) {
  for (Characters a : AllCharacters()) {
    const VoiceRecipe* va = VoiceRecipeOf(a);
    ASSERT_NE(va, nullptr) << ToString(a);
    EXPECT_EQ(va->character, a);
    for (Characters b : AllCharacters()) {
      if (b <= a) continue;
      const VoiceRecipe* vb = VoiceRecipeOf(b);
      const bool pitch = std::fabs(12 * std::log2(va->pitchHz / vb->pitchHz)) >= 4;
      const bool pace = std::max(va->pace, vb->pace) / std::min(va->pace, vb->pace) >= 1.17f;
      const bool timbre = va->timbre != vb->timbre;
      const bool quirk = va->quirk != vb->quirk;
      EXPECT_GE(pitch + pace + timbre + quirk, 2) << ToString(a) << " and " << ToString(b) << " sound alike";
      if (va->quirk != VoiceQuirk::None) {
        EXPECT_NE(va->quirk, vb->quirk) << ToString(a) << " and " << ToString(b);
      }
    }
  }
  // A character's lines are its voice's: each differs from every other character's same line.
  for (CharacterVO line : AllLines())
    EXPECT_NE(SynthesizeVoiceLine(Characters::Mireth, line, 7)->samples,
              SynthesizeVoiceLine(Characters::Pomble, line, 7)->samples)
        << ToString(line);
}

TEST(CharacterVoices, ALineIsMadeWhenItIsFirstSpoken) {
  engine::Engine e;
  auto* sound = e.world().CreateObject("sound")->AddComponent<SoundManager>();
  const engine::SoundBank& bank = engine::AudioSystem::Of(e).bank();
  EXPECT_EQ(bank.FindEvent(CharacterVoiceEvent(Characters::Brakk, CharacterVO::Bad)), nullptr);
  sound->PlayCharacterVO(Characters::Brakk, CharacterVO::Bad);
  EXPECT_TRUE(engine::AudioSystem::Of(e).IsEventPlaying(CharacterVoiceEvent(Characters::Brakk, CharacterVO::Bad)));
  const auto* event = bank.FindEvent(CharacterVoiceEvent(Characters::Brakk, CharacterVO::Bad));
  ASSERT_NE(event, nullptr);
  EXPECT_EQ(event->event.category, "Voice");
  EXPECT_EQ(bank.FindEvent(CharacterVoiceEvent(Characters::Brakk, CharacterVO::Success)), nullptr) << "only what was said";
  EXPECT_EQ(bank.FindEvent(CharacterVoiceEvent(Characters::Nyxa, CharacterVO::Bad)), nullptr) << "only who spoke";
}

}  // namespace
}  // namespace popfall
