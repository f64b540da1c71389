// The offset-row lattice as plain numbers: sizes, cell indices, cell positions and neighbours.
#pragma once

#include <array>
#include <vector>

#include "engine/core/math.h"

namespace popfall::grid {

inline constexpr int MAX_COLS = 11;
inline constexpr int MAX_ROWS = 70;                      // rows a level map can fill
inline constexpr int LATTICE_ROWS = MAX_ROWS + 1;        // one spare row of cells below the map
inline constexpr int MAP_SIZE = MAX_COLS * MAX_ROWS;     // 770 level-map entries
inline constexpr int CELL_COUNT = MAX_COLS * LATTICE_ROWS;  // 781 cells
inline constexpr float OFFSET_STEP = 0.33f;              // odd rows are shifted right by this
inline constexpr float COL_PITCH = 0.65f;                // the cell template's scale across
inline constexpr float ROW_PITCH = 0.6f;                 // and down (MeshManager.meshMoveScale)
inline constexpr float MATCH_DISTANCE = 0.7f;            // every neighbour lies within this

// The bubble and the walls: colliders, flight bounds, aim casts, the kill line
// and the wall art are all sized from these. A shot's centre turns at the
// outermost even-row centres (column 0 and 10), so the walls' faces lie one
// radius further out, where the last cell of odd rows falls outside the field.
inline constexpr float BUBBLE_RADIUS = 0.33f;
inline constexpr float BORDER_X = (MAX_COLS - 1) / 2 * COL_PITCH;  // 3.25
inline constexpr float WALL_FACE_X = BORDER_X + BUBBLE_RADIUS;     // 3.58
inline constexpr float WALL_THICKNESS = 0.4f;

// The screen bands, compared with a y corrected by the grid's pending slide.
inline constexpr float ON_SCREEN_Y = 5.65f;
inline constexpr float OFF_SCREEN_Y = 6.25f;
inline constexpr float SECOND_ROW_Y = 5.05f;
inline constexpr float BOTTOM_LIMIT_Y = -6.25f;

constexpr int Index(int row, int col) { return col + row * MAX_COLS; }
constexpr int RowOf(int index) { return index / MAX_COLS; }
constexpr int ColOf(int index) { return index % MAX_COLS; }
constexpr bool InLattice(int row, int col) { return row >= 0 && row < LATTICE_ROWS && col >= 0 && col < MAX_COLS; }
constexpr bool InMap(int index) { return index >= 0 && index < MAP_SIZE; }
// The last cell of an odd row sits outside the right wall: never a landing cell, always empty in maps.
constexpr bool IsOutsideWall(int row, int col) { return row % 2 == 1 && col == MAX_COLS - 1; }

// Cell centre in the cell parent's frame; topBorderY is the top border's local y there.
inline engine::Vec2 CellLocalPosition(int row, int col, float topBorderY) {
  const float offset = row % 2 == 1 ? OFFSET_STEP : 0.0f;
  return {offset + col * COL_PITCH - (MAX_COLS - 1) / 2 * COL_PITCH, topBorderY - 0.5f * COL_PITCH - row * ROW_PITCH};
}

// At most six neighbour cell indices, in the order the grid has always listed them:
// left, upper-left, lower-left, right, upper-right, lower-right (those that exist).
struct Neighbours {
  std::array<int, 6> cells{};
  int count = 0;
  const int* begin() const { return cells.data(); }
  const int* end() const { return cells.data() + count; }
};

// Row 70 has no lower neighbours, and no neighbour lies past column 10, so every
// index answered is inside the lattice.
constexpr Neighbours NeighbourCells(int row, int col) {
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

// The same answer for every cell of the lattice, worked out once by the rule
// above: the connectivity passes and cell searches look neighbours up by index
// many times a frame.
inline constexpr std::array<Neighbours, CELL_COUNT> NEIGHBOURS_OF_CELL = [] {
  std::array<Neighbours, CELL_COUNT> table{};
  for (int i = 0; i < CELL_COUNT; ++i) table[i] = NeighbourCells(RowOf(i), ColOf(i));
  return table;
}();
// index must lie in the lattice (0 .. CELL_COUNT - 1).
constexpr const Neighbours& NeighboursOf(int index) { return NEIGHBOURS_OF_CELL[index]; }

// The cell and its neighbours taken `rings` steps out, ring by ring (the cell
// first); empty for a cell outside the lattice. The black hole, the ring
// abilities, the recolouring and the grid's own ring lookup all ask this.
std::vector<int> CellsWithinRings(int cell, int rings);

}  // namespace popfall::grid
