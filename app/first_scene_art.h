// Generated textures for the first scene (background, walls, soft glow), served under "App/".
#pragma once

#include "engine/res/resources.h"

namespace popfall {

inline constexpr const char* BACKGROUND_SPRITE = "App/Background";
inline constexpr const char* WALL_SPRITE = "App/Wall";
inline constexpr const char* GLOW_SPRITE = "App/Glow";

void RegisterFirstSceneArt(engine::Resources& resources);

}  // namespace popfall
