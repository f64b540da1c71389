// The nearest-cell search over the visible rows of a grid snapshot.
#include "game/playfield/grid_snapshot.h"

#include <algorithm>
#include <cmath>

namespace popfall {

using engine::Vec2;

Vec2 FlightGrid::CellPosition(int index) const {
  const int row = grid::RowOf(index), col = grid::ColOf(index);
  const float offset = row % 2 == 1 ? grid::OFFSET_STEP : 0.0f;
  return {cell0.x + offset + col * grid::COL_PITCH, cell0.y - row * grid::ROW_PITCH};
}

namespace {

bool TouchesABubble(const FlightGrid& grid, int row, int col) {
  for (int n : grid::NeighbourCells(row, col))
    if (grid.occupied[n]) return true;
  return false;
}

// The first row that may lie in the visible band, one early so that rounding
// never starts the scan below it; the rows' own y decide from there.
int FirstVisibleRow(const FlightGrid& grid) {
  const float rowsAbove = (grid.cell0.y - grid::ON_SCREEN_Y) / grid::ROW_PITCH;
  if (!(rowsAbove > 1)) return 0;  // also NaN: scan from the top
  return std::min(static_cast<int>(std::floor(rowsAbove)) - 1, grid::LATTICE_ROWS);
}

}  // namespace

// Every candidate lies in the visible band, so the scan starts at the band's
// first row whatever the position is (a start derived from the position's
// height can land below the only candidates when the position is far from the
// grid) and ends at the launcher: about 17 rows, never the whole lattice.
int ClosestCell(const FlightGrid& grid, Vec2 position, bool hasBall) {
  int best = -1;
  float bestDistance = 0;
  for (int row = FirstVisibleRow(grid); row < grid::LATTICE_ROWS; ++row) {
    const float y = grid.CellPosition(grid::Index(row, 0)).y;
    if (y > grid::ON_SCREEN_Y) continue;
    if (y < grid.catapultY) break;
    for (int col = 0; col < grid::MAX_COLS; ++col) {
      if (grid::IsOutsideWall(row, col)) continue;
      const int index = grid::Index(row, col);
      if ((grid.occupied[index] != 0) != hasBall) continue;
      if (!hasBall && !TouchesABubble(grid, row, col)) continue;
      const float distance = (grid.CellPosition(index) - position).SqrLength();
      if (best < 0 || distance < bestDistance) {
        best = index;
        bestDistance = distance;
      }
    }
  }
  return best;
}

// Only the visible rows can hold or lose anything, so the scan starts at the
// first of them: a cut-through preview runs this after every cut.
std::vector<int> LooseCells(const FlightGrid& grid) {
  const int first = FirstVisibleRow(grid) * grid::MAX_COLS;
  std::array<uint8_t, grid::CELL_COUNT> on{}, held{};
  for (int i = first; i < grid::CELL_COUNT; ++i) on[i] = grid.occupied[i] && grid.IsOnScreen(grid.CellPosition(i).y);
  auto alive = [&](int i) { return on[i] && TouchesABubble(grid, grid::RowOf(i), grid::ColOf(i)); };
  std::vector<int> stack;
  for (int i = first; i < grid::CELL_COUNT; ++i)
    if (on[i] && grid.CellPosition(i).y > grid::SECOND_ROW_Y + grid.targetDifference && alive(i)) {
      held[i] = 1;
      stack.push_back(i);
    }
  while (!stack.empty()) {
    const int at = stack.back();
    stack.pop_back();
    for (int n : grid::NeighbourCells(grid::RowOf(at), grid::ColOf(at)))
      if (!held[n] && alive(n)) {
        held[n] = 1;
        stack.push_back(n);
      }
  }
  std::vector<int> loose;
  for (int i = first; i < grid::CELL_COUNT; ++i)
    if (on[i] && !held[i]) loose.push_back(i);
  return loose;
}

std::vector<int> LooseCellsAfterCut(const FlightGrid& grid, const std::vector<int>& cut) {
  auto on = [&](int i) { return grid.occupied[i] && grid.IsOnScreen(grid.CellPosition(i).y); };
  auto alive = [&](int i) { return on(i) && TouchesABubble(grid, grid::RowOf(i), grid::ColOf(i)); };
  auto holds = [&](int i) { return grid.CellPosition(i).y > grid::SECOND_ROW_Y + grid.targetDifference; };
  enum : uint8_t { UNSEEN, HELD, LOOSE, QUEUED };
  std::array<uint8_t, grid::CELL_COUNT> mark{};
  std::vector<int> loose, group, stack;
  for (int c : cut)
    for (int start : grid::NeighbourCells(grid::RowOf(c), grid::ColOf(c))) {
      if (mark[start] != UNSEEN || !on(start)) continue;
      if (!alive(start)) {
        mark[start] = LOOSE;
        loose.push_back(start);
        continue;
      }
      // Its group, until a bubble that holds (or one already known to) is met.
      group.clear();
      stack.assign(1, start);
      mark[start] = QUEUED;
      bool held = false;
      while (!stack.empty() && !held) {
        const int at = stack.back();
        stack.pop_back();
        group.push_back(at);
        held = holds(at);
        for (int n : grid::NeighbourCells(grid::RowOf(at), grid::ColOf(at))) {
          if (held) break;
          if (mark[n] == HELD) held = true;
          else if (mark[n] == UNSEEN && alive(n)) mark[n] = QUEUED, stack.push_back(n);
        }
      }
      for (int v : group) mark[v] = held ? HELD : LOOSE;
      for (int v : stack) mark[v] = HELD;  // left waiting: the same group, held
      if (!held) loose.insert(loose.end(), group.begin(), group.end());
    }
  std::sort(loose.begin(), loose.end());
  return loose;
}

}  // namespace popfall
