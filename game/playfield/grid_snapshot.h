// The grid as plain data (which cells hold a resting bubble, where the lattice sits) and the one nearest-cell search over it.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/math.h"
#include "game/playfield/grid_geometry.h"

namespace popfall {

// What a flying shot, its landing preview and every cell search see of the
// grid. Cells whose bubble is popping, falling or queued for either are empty
// here: they are going away, so a shot neither stops at them nor counts them
// as a hold for its landing cell.
struct FlightGrid {
  engine::Vec2 cell0;           // world centre of row 0, column 0
  float targetDifference = 0;   // MeshManager::TargetDifference(): the screen bands move with it
  float catapultY = -4.5f;      // the landing-cell search stops below the launcher
  std::array<uint8_t, grid::CELL_COUNT> occupied{};  // 1: an Idle bubble sits there
  // Nothing on it hangs loose: a flight's own copy is, after its first full
  // connectivity pass, so later cuts search only around themselves.
  bool settled = false;

  engine::Vec2 CellPosition(int index) const {
    const int row = grid::RowOf(index), col = grid::ColOf(index);
    const float offset = row % 2 == 1 ? grid::OFFSET_STEP : 0.0f;
    return {cell0.x + offset + col * grid::COL_PITCH, cell0.y - row * grid::ROW_PITCH};
  }
  bool IsOccupied(int index) const { return index >= 0 && index < grid::CELL_COUNT && occupied[index] != 0; }
  // Compared with the corrected band lines, as Ball::IsOnScreen and IsColliderable do.
  bool IsOnScreen(float y) const { return y <= grid::ON_SCREEN_Y + targetDifference; }
  bool IsColliderable(float y) const { return y <= grid::OFF_SCREEN_Y + targetDifference; }
};

// The nearest cell to `position` whose occupancy equals hasBall; a free cell
// must also touch an occupied one. Only cells between the visible top (5.65)
// and the launcher count, never an odd row's column 10; on equal distances the
// lower index wins. -1 when none qualifies. Snapping, the landing preview, the
// aim target and the grid's own GetClosestSquares all ask this one function.
int ClosestCell(const FlightGrid& grid, engine::Vec2 position, bool hasBall);

// The on-screen bubbles the grid's connectivity pass would let fall: those not
// reached from the band under the visible top through touching bubbles, and
// any with no neighbour at all. What a cut-through shot's preview drops after
// each cut, as the live pass (MeshManager::SeekAndDestroyAloneBall) drops them.
std::vector<int> LooseCells(const FlightGrid& grid);
// The same answer for a settled grid once `cut` has left it (grid is after the
// cut): only the groups around the cut can lose their hold, so only they are searched.
std::vector<int> LooseCellsAfterCut(const FlightGrid& grid, std::span<const int> cut);

}  // namespace popfall
