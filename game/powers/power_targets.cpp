// The target sets of the landing powers.
#include "game/powers/power_targets.h"

#include <algorithm>

#include "game/powers/power_classes.h"

namespace popfall {

std::vector<int> PowerTargetCells(const PowerGrid& grid, PowerUpTypes type, const PowerAim& aim) {
  std::vector<int> out;
  if (IsBlackHolePowerup(type)) {
    for (int cell : grid::CellsWithinRings(aim.landingCell, aim.blackHoleRings))
      if (cell != aim.landingCell && grid.Holds(cell)) out.push_back(cell);
    std::sort(out.begin(), out.end());
  } else if (IsRainbowPowerup(type) && aim.aimedColor != BallColors::NONE) {
    for (int cell = 0; cell < grid::CELL_COUNT; ++cell)
      if (cell != aim.landingCell && grid.shown[cell] == aim.aimedColor) out.push_back(cell);
  }
  return out;
}

}  // namespace popfall
