// Rings of cells around a cell of the offset-row lattice.
#include "game/playfield/grid_geometry.h"

namespace popfall::grid {

// Grows the answer outwards: out is both the result and the queue, with ringStart and ringEnd
// marking the ring whose neighbours come next, while seen keeps a cell from being listed twice.
std::vector<int> CellsWithinRings(int cell, int rings) {
  std::vector<int> out;
  if (cell < 0 || cell >= CELL_COUNT) return out;
  std::array<bool, CELL_COUNT> seen{};
  out.push_back(cell);
  seen[cell] = true;
  size_t ringStart = 0;
  for (int ring = 0; ring < rings; ++ring) {
    const size_t ringEnd = out.size();
    for (size_t i = ringStart; i < ringEnd; ++i)
      for (int n : NeighboursOf(out[i]))
        if (!seen[n]) {
          seen[n] = true;
          out.push_back(n);
        }
    ringStart = ringEnd;
  }
  return out;
}

}  // namespace popfall::grid
