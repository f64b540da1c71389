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

}  // namespace
}  // namespace popfall
