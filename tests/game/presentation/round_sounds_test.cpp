// The round's named sounds exist in the bank, loop where they should, and stop when told.
#include <gtest/gtest.h>

#include "engine/audio/audio_system.h"
#include "engine/engine.h"
#include "game/presentation/round_sounds.h"
#include "game/presentation/sound_manager.h"

namespace popfall {
namespace {

TEST(RoundSounds, EveryRoundEventPlaysAndMusicStopsOnRequest) {
  engine::Engine e;
  auto* sound = e.world().CreateObject("sound")->AddComponent<SoundManager>();
  for (const char* name : {"Music_Gameplay", "Music_Challenge", "Music_Menu", "Music_EOR", "UI_StingToEOR",
                           "Portal_TransEffect", "SFX_Energy_Use"}) {
    sound->PlayEvent(name);
    EXPECT_TRUE(engine::AudioSystem::Of(e).IsEventPlaying(name)) << name;
  }
  sound->StopEvent("Music_Gameplay");
  EXPECT_FALSE(engine::AudioSystem::Of(e).IsEventPlaying("Music_Gameplay"));
  EXPECT_FALSE(sound->IsPlaying("Music_Gameplay"));
  EXPECT_TRUE(engine::AudioSystem::Of(e).bank().FindEvent("Music_Menu")->event.loop);
}

TEST(RoundSounds, CharactersSpeakWithTheirOwnVoice) {
  engine::Engine e;
  RegisterRoundSounds(e);
  const engine::SoundBank& bank = engine::AudioSystem::Of(e).bank();
  const auto* a = bank.FindEvent(CharacterVoiceEvent(Characters::Tavik, CharacterVO::Success));
  const auto* b = bank.FindEvent(CharacterVoiceEvent(Characters::Nyxa, CharacterVO::Success));
  ASSERT_TRUE(a && b);
  EXPECT_TRUE(a->event.clips != b->event.clips || a->event.pitch != b->event.pitch);
  EXPECT_EQ(a->event.category, "Voice");
}

}  // namespace
}  // namespace popfall
