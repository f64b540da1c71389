// Which cells a power acts on where it lands, worked out over plain grid data:
// the highlights before the shot and the landing itself both ask this one function.
#pragma once

#include <array>
#include <vector>

#include "game/core/ball_types.h"
#include "game/core/round_types.h"
#include "game/playfield/grid_geometry.h"

namespace popfall {

// What a power sees of the grid: the colour each cell shows, NONE where no
// resting, on-screen bubble sits (empty, going away, above the visible top).
struct PowerGrid {
  std::array<BallColors, grid::CELL_COUNT> shown;
  PowerGrid() { shown.fill(BallColors::NONE); }
  bool Holds(int index) const { return index >= 0 && index < grid::CELL_COUNT && shown[index] != BallColors::NONE; }
};

// Everything besides the grid that decides a power's targets.
struct PowerAim {
  int landingCell = -1;                       // where the powered bubble comes to rest
  BallColors aimedColor = BallColors::NONE;   // the colour the aim line ends on
  int blackHoleRings = 2;                     // normalRadius, or traitRadius with the trait
  // The two-bubble rainbow (its trait): a bubble none of whose neighbours shows
  // the aimed colour takes the colour of its first neighbour instead.
  bool neighbourFallback = false;
};

// The colour a rainbow landing in aim.landingCell clears.
BallColors RainbowTargetColor(const PowerGrid& grid, const PowerAim& aim);

// The cells whose bubbles the power destroys, in cell order; the landing cell
// itself never (the powered bubble goes on its own). Empty for a power that
// acts in flight or changes nothing on landing.
std::vector<int> PowerTargetCells(const PowerGrid& grid, PowerUpTypes type, const PowerAim& aim);

}  // namespace popfall
