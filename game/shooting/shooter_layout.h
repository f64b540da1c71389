// Where the launcher, the next-bubble box and the side walls sit, and how fast a shot flies.
#pragma once

#include "engine/core/math.h"
#include "game/playfield/grid_geometry.h"

namespace popfall::shooter_layout {

// Where a shot's centre turns, and the walls one radius beyond (see grid_geometry.h).
inline constexpr float LEFT_BORDER = -grid::BORDER_X;
inline constexpr float RIGHT_BORDER = grid::BORDER_X;
inline constexpr float WALL_FACE_X = grid::WALL_FACE_X;
inline constexpr float WALL_THICKNESS = grid::WALL_THICKNESS;
// The view must show both walls: the camera is fitted to this width.
inline constexpr float VIEW_WIDTH = 2 * (WALL_FACE_X + WALL_THICKNESS) + 0.02f;
// The view's centre: the visible grid's top (5.65) near the top edge, room for the boxes below.
inline constexpr float VIEW_CENTER_Y = 0.0f;

inline constexpr engine::Vec2 LAUNCHER_POS{0.0f, -4.6f};
inline constexpr engine::Vec2 NEXT_BOX_POS{-1.55f, -5.35f};
inline constexpr float NEXT_BOX_SCALE = 0.72f;

// speedLevelProgression: launch speed in world units per second for the
// character's speed stat (about 5.5 to 8.5 in the table).
inline constexpr float SPEED_PER_STAT = 1.8f;
inline constexpr float DEFAULT_SPEED_STAT = 7.0f;
inline constexpr float TOP_SPEED_STAT = 8.5f;
inline constexpr float SpeedLevelProgression(float stat) { return stat * SPEED_PER_STAT; }

}  // namespace popfall::shooter_layout
