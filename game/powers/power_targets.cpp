// The target sets of the landing powers.
#include "game/powers/power_targets.h"

#include <algorithm>

#include "game/powers/power_classes.h"

namespace popfall {

std::vector<int> CellsWithinRings(int cell, int rings) {
  std::vector<int> out;
  if (cell < 0 || cell >= grid::CELL_COUNT) return out;
  std::array<bool, grid::CELL_COUNT> seen{};
  out.push_back(cell);
  seen[cell] = true;
  size_t ringStart = 0;
  for (int ring = 0; ring < rings; ++ring) {
    const size_t ringEnd = out.size();
    for (size_t i = ringStart; i < ringEnd; ++i)
      for (int n : grid::NeighbourCells(grid::RowOf(out[i]), grid::ColOf(out[i])))
        if (!seen[n]) {
          seen[n] = true;
          out.push_back(n);
        }
    ringStart = ringEnd;
  }
  std::sort(out.begin(), out.end());
  return out;
}

std::vector<int> PowerTargetCells(const PowerGrid& grid, PowerUpTypes type, const PowerAim& aim) {
  std::vector<int> out;
  if (IsBlackHolePowerup(type)) {
    for (int cell : CellsWithinRings(aim.landingCell, aim.blackHoleRings))
      if (cell != aim.landingCell && grid.Holds(cell)) out.push_back(cell);
  } else if (IsRainbowPowerup(type) && aim.aimedColor != BallColors::NONE) {
    for (int cell = 0; cell < grid::CELL_COUNT; ++cell)
      if (cell != aim.landingCell && grid.shown[cell] == aim.aimedColor) out.push_back(cell);
  }
  return out;
}

}  // namespace popfall
