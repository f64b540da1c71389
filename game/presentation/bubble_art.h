// Generated bubble pictures: shaded spheres with a symbol per colour, the special bubbles, ghosts, flash and highlight.
#pragma once

#include <optional>
#include <string_view>

#include "engine/res/image.h"
#include "game/core/ball_types.h"

namespace engine {
class Resources;
}

namespace popfall {

inline constexpr int BUBBLE_ART_SIZE = 96;

// withSymbol: the colour-blind symbol drawn on plain colours.
engine::Image MakeBubbleImage(BallColors color, int stage = 0, bool withSymbol = true);
engine::Image MakeGhostImage(BallColors color);

// The picture for any path under the bubble prefixes of art_paths.h; nothing for others.
std::optional<engine::Image> MakeBubbleArt(std::string_view path);

}  // namespace popfall
