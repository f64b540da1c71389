// The resource paths of the generated playfield and shooter art: bubbles, ghosts, aim line, launcher, walls, particles.
#pragma once

#include <string>
#include <string_view>

#include "game/core/ball_types.h"

namespace popfall::art_paths {

// Bubbles: BUBBLE_PREFIX + colour name, e.g. "UI/Bubbles/Textures/Bubble_Red".
// Every BallColors value from Red to Glitch has one; "Bubble_Infected_" + stage
// (1..4) gives the virus's growing stages. Drawn 0.68 world units across.
inline constexpr std::string_view BUBBLE_PREFIX = "UI/Bubbles/Textures/Bubble_";
// The same bubble with its symbol off (the colour-blind symbols are a setting).
inline constexpr std::string_view BUBBLE_PLAIN_PREFIX = "UI/Bubbles/Textures/BubblePlain_";
// The landing ghost: a faint outlined bubble per colour.
inline constexpr std::string_view GHOST_PREFIX = "UI/Bubbles/Textures/Ghost_";
// The pop flash (a white bubble) and the highlight ring of power targets.
inline constexpr std::string_view BUBBLE_FLASH = "UI/Bubbles/Textures/Bubble_Flash";
inline constexpr std::string_view BUBBLE_HIGHLIGHT = "UI/Bubbles/Textures/Bubble_Highlight";

inline constexpr std::string_view AIM_DOT = "Shooter/AimDot";
inline constexpr std::string_view AIM_IMPACT = "Shooter/AimImpact";
inline constexpr std::string_view LAUNCHER = "Shooter/Launcher";
inline constexpr std::string_view LAUNCHER_GLOW = "Shooter/LauncherGlow";
inline constexpr std::string_view NEXT_BOX = "Shooter/NextBox";
inline constexpr std::string_view WALL = "Shooter/Wall";
inline constexpr std::string_view TRAIL = "Shooter/Trail";

// Particles: soft round spark, a sharp shard, a ring for impacts.
inline constexpr std::string_view SPARK = "Particles/Spark";
inline constexpr std::string_view SHARD = "Particles/Shard";
inline constexpr std::string_view RING = "Particles/Ring";

std::string BubblePath(BallColors color, int stage = 0);
std::string GhostPath(BallColors color);

}  // namespace popfall::art_paths
