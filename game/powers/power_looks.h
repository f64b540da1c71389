// What each power looks like where it acts, so a player reads it at a glance:
// the black hole swallows the light, the rainbow flashes every colour, rows
// and columns are swept by beams, rings ripple out, the recolouring glows green.
#pragma once

#include <vector>

#include "engine/core/math.h"
#include "game/core/round_types.h"

namespace engine {
class Engine;
}

namespace popfall {

// `landing`: the landed bubble's position; `targets`: the bubbles it takes (world positions).
void ShowPowerLanding(engine::Engine& engine, PowerUpTypes type, engine::Vec2 landing,
                      const std::vector<engine::Vec2>& targets);
// A cut-through shot passed through a bubble there.
void ShowCut(engine::Engine& engine, engine::Vec2 at);

}  // namespace popfall
