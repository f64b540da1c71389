// The target sets of the landing powers.
#include "game/powers/power_targets.h"

#include <algorithm>

#include "game/powers/power_classes.h"

namespace popfall {

// Works out which cells a landing power clears from a colour snapshot and the aim alone, without
// touching live bubbles. The black hole goes by rings around the landing cell; the rainbow first
// settles on one colour, then scans the whole grid for it.
BallColors RainbowTargetColor(const PowerGrid& grid, const PowerAim& aim) {
  if (!aim.neighbourFallback || aim.landingCell < 0 || aim.landingCell >= grid::CELL_COUNT) return aim.aimedColor;
  int first = -1;
  for (int n : grid::NeighbourCells(grid::RowOf(aim.landingCell), grid::ColOf(aim.landingCell))) {
    if (!grid.Holds(n)) continue;
    // A neighbour showing the aimed colour wins even after another was noted as first.
    if (grid.shown[n] == aim.aimedColor) return aim.aimedColor;
    if (first < 0) first = n;
  }
  return first >= 0 ? grid.shown[first] : aim.aimedColor;
}

std::vector<int> PowerTargetCells(const PowerGrid& grid, PowerUpTypes type, const PowerAim& aim) {
  std::vector<int> out;
  if (IsBlackHolePowerup(type)) {
    for (int cell : grid::CellsWithinRings(aim.landingCell, aim.blackHoleRings))
      if (cell != aim.landingCell && grid.Holds(cell)) out.push_back(cell);
    std::sort(out.begin(), out.end());
  } else if (IsRainbowPowerup(type)) {
    const BallColors target = RainbowTargetColor(grid, aim);
    // Empty cells show NONE too, so scanning for it would list them all.
    if (target == BallColors::NONE) return out;
    for (int cell = 0; cell < grid::CELL_COUNT; ++cell)
      if (cell != aim.landingCell && grid.shown[cell] == target) out.push_back(cell);
  }
  return out;
}

}  // namespace popfall
