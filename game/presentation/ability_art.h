// Generated pictures of the ability bubbles: the character's skin colour with a
// white mark that shows at a glance what the ability clears, and a glowing rim
// once thrown.
#pragma once

#include <optional>
#include <string_view>

#include "engine/res/image.h"

namespace popfall {

// "UI/Bubbles/Textures/Bubble_Ability_" + type, or "..._Ability_Thrown_" + type;
// nothing for other paths or for a power without ability art.
std::optional<engine::Image> MakeAbilityArt(std::string_view path);

}  // namespace popfall
