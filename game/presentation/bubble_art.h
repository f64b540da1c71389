// Generated bubble pictures: shaded spheres with a symbol per colour, the special bubbles, ghosts, flash and highlight.
#pragma once

#include <optional>
#include <string_view>

#include "engine/res/image.h"
#include "game/core/ball_types.h"

namespace engine {
class Engine;
class Resources;
}

namespace popfall {

inline constexpr int BUBBLE_ART_SIZE = 96;

// withSymbol: the colour-blind symbol drawn on plain colours.
engine::Image MakeBubbleImage(BallColors color, int stage = 0, bool withSymbol = true);
engine::Image MakeGhostImage(BallColors color, bool withSymbol = true);

// The picture for any path under the bubble prefixes of art_paths.h; nothing for
// others. `symbols` is the player's colour-symbol setting for the plain bubble
// and ghost paths; "BubblePlain_" never has one.
std::optional<engine::Image> MakeBubbleArt(std::string_view path, bool symbols = true);

// The colour-symbol setting as the art sees it: one per engine, on until set.
struct BubbleSymbols {
  bool on = true;
};
// Sets it and repaints, in place, every bubble and ghost texture already made,
// so bubbles on screen change at once; a PNG that replaces one stays as it is.
void SetBubbleSymbols(engine::Engine& engine, bool on);

}  // namespace popfall
