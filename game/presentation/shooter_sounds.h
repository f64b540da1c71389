// The shot's sounds: grab, hold, fling, wall bounce, impact, pop, fall and swap, as named events of the audio system.
#pragma once

#include <string_view>

namespace engine {
class Engine;
}

namespace popfall {

enum class ShooterSound {
  Grab, Hold, Idle, Fling, WallBounce, Impact, Pop, Fall, Swap, Charge, Zap, GoodMatch, BadMatch, PowerPickup, GatlingShot
};

// The event each sound plays ("Bubl_WallBounce", "Bubl_Explo", ...).
std::string_view ShooterSoundEvent(ShooterSound sound);

// Adds the synthesised clips and the shooter's events to the engine's audio
// system once; later calls do nothing.
void RegisterShooterSounds(engine::Engine& engine);

// Plays the sound (registering the events first if needed); pitch varies a
// little per play so repeated pops do not drone.
void PlayShooterSound(engine::Engine& engine, ShooterSound sound, float volume = 1);

}  // namespace popfall
