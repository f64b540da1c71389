// Neighbour cells of the offset-row lattice.
#include "game/playfield/grid_geometry.h"

namespace popfall::grid {

Neighbours NeighbourCells(int row, int col) {
  Neighbours out;
  // The last cell of an odd row lies outside the wall: no bubble ever sits there,
  // so it touches nothing (and the rules below never list it).
  if (IsOutsideWall(row, col)) return out;
  auto add = [&](int r, int c) {
    if (InLattice(r, c)) out.cells[out.count++] = Index(r, c);
  };
  const int parity = row % 2;
  const bool hasBelow = row < LATTICE_ROWS - 1;
  if (col > 0) add(row, col - 1);
  if (col + parity != 0) {
    if (row > 0) add(row - 1, col - 1 + parity);
    if (hasBelow) add(row + 1, col - 1 + parity);
  }
  if (col - parity == MAX_COLS - 1) return out;  // last column of an even row
  if (parity == 0 || col < MAX_COLS - 2) add(row, col + 1);
  if (row > 0) add(row - 1, col + parity);
  if (hasBelow) add(row + 1, col + parity);
  return out;
}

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
      for (int n : NeighbourCells(RowOf(out[i]), ColOf(out[i])))
        if (!seen[n]) {
          seen[n] = true;
          out.push_back(n);
        }
    ringStart = ringEnd;
  }
  return out;
}

}  // namespace popfall::grid
