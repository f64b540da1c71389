// The cells a character's ability clears where its bubble lands, worked out
// over plain grid data: the aim's highlights and the landing ask this one function.
#pragma once

#include <array>
#include <vector>

#include "game/core/character_types.h"
#include "game/core/round_types.h"
#include "game/playfield/grid_geometry.h"
#include "game/powers/power_classes.h"

namespace popfall {

// What an ability sees of the grid.
struct AbilityGridView {
  std::array<bool, grid::CELL_COUNT> holds{};  // a resting, on-screen bubble sits in the cell
  int topVisibleRow = 0;                        // rows above it lie above the top of the screen
};

// The ability a character's bubble carries: each character's own (the
// ability control may show another type; the character decides).
PowerUpTypes AbilityTypeOf(Characters character);
// The cells holding a bubble that the ability destroys (or recolours), in cell
// order, without the landing cell: the landed bubble is dealt with on its own.
std::vector<int> AbilityTargetCells(const AbilityGridView& grid, PowerUpTypes type, int landingCell);

}  // namespace popfall
