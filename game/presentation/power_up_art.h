// Generated pictures of the four power-ups: the black-hole and rainbow bubbles
// (waiting and thrown), the gatling gun's bullet, and the gun itself.
#pragma once

#include <optional>
#include <string_view>

#include "engine/res/image.h"
#include "game/core/round_types.h"

namespace popfall {

// The bubble of a power-up: nothing for the line extender (it keeps its colour
// art) or for a type that is no power-up.
std::optional<engine::Image> MakePowerUpBubbleImage(PowerUpTypes type, bool thrown);
// "PowerUps/PowerUp_GatlingGun" (the gun) and "..._Flash" (its muzzle flash);
// the landing effects' "Effects/" pictures.
std::optional<engine::Image> MakePowerUpArt(std::string_view path);

}  // namespace popfall
