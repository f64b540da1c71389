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

}  // namespace popfall::grid
