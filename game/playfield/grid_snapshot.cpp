// The nearest-cell search over the visible rows of a grid snapshot.
#include "game/playfield/grid_snapshot.h"

#include <algorithm>
#include <cmath>

namespace popfall {

using engine::Vec2;

namespace {

bool TouchesABubble(const FlightGrid& grid, int index) {
  for (int n : grid::NeighboursOf(index))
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

// The first row (0 .. LATTICE_ROWS) from which `from` holds for every row
// below, for a band that only ever begins lower down the lattice: guessed from
// the heights, then settled by the band's own test.
template <typename RowTest>
int FirstRowWhere(const FlightGrid& grid, RowTest from) {
  int row = std::clamp(FirstVisibleRow(grid), 0, grid::LATTICE_ROWS);
  while (row > 0 && from(row - 1)) --row;
  while (row < grid::LATTICE_ROWS && !from(row)) ++row;
  return row;
}

// The first row of the on-screen band, which reaches above the visible top
// by the slide still to come (targetDifference: several rows while a drop is
// pending), exactly as Ball::IsOnScreen counts it for the live pass.
int FirstOnScreenRow(const FlightGrid& grid) {
  return FirstRowWhere(grid, [&](int row) { return grid.IsOnScreen(grid.CellPosition(grid::Index(row, 0)).y); });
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
      if (!hasBall && !TouchesABubble(grid, index)) continue;
      const float distance = (grid.CellPosition(index) - position).SqrLength();
      if (best < 0 || distance < bestDistance) {
        best = index;
        bestDistance = distance;
      }
    }
  }
  return best;
}

// Only the on-screen rows can hold or lose anything, so the scan starts at the
// first of them: a cut-through preview runs this after every cut.
std::vector<int> LooseCells(const FlightGrid& grid) {
  const int first = FirstOnScreenRow(grid) * grid::MAX_COLS;
  std::array<uint8_t, grid::CELL_COUNT> on{}, held{};
  for (int i = first; i < grid::CELL_COUNT; ++i) on[i] = grid.occupied[i] && grid.IsOnScreen(grid.CellPosition(i).y);
  auto alive = [&](int i) { return on[i] && TouchesABubble(grid, i); };
  std::vector<int> stack;
  for (int i = first; i < grid::CELL_COUNT; ++i)
    if (on[i] && grid.CellPosition(i).y > grid::SECOND_ROW_Y + grid.targetDifference && alive(i)) {
      held[i] = 1;
      stack.push_back(i);
    }
  while (!stack.empty()) {
    const int at = stack.back();
    stack.pop_back();
    for (int n : grid::NeighboursOf(at))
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

std::vector<int> LooseCellsAfterCut(const FlightGrid& grid, std::span<const int> cut) {
  // Both bands are runs of whole rows (a row's height falls with its number):
  // the rows from firstOn down are on the screen, those above holdEnd hold.
  auto rowY = [&](int row) { return grid.CellPosition(grid::Index(row, 0)).y; };
  const int firstOn = FirstOnScreenRow(grid);
  const int holdEnd = FirstRowWhere(grid, [&](int row) { return !(rowY(row) > grid::SECOND_ROW_Y + grid.targetDifference); });
  auto on = [&](int i) { return grid.occupied[i] && i >= firstOn * grid::MAX_COLS; };
  auto alive = [&](int i) { return on(i) && TouchesABubble(grid, i); };
  auto holds = [&](int i) { return i < holdEnd * grid::MAX_COLS; };
  enum : uint8_t { UNSEEN, HELD, LOOSE, QUEUED };
  // A cut-through preview asks this after every cut: the work lists keep their
  // room, and the marks are stamped with the call's number instead of cleared.
  thread_local std::vector<int> group, stack;
  thread_local std::array<uint32_t, grid::CELL_COUNT> stamps{};
  thread_local uint32_t call = 0;
  if (++call >= (1u << 30)) stamps.fill(0), call = 1;
  const uint32_t base = call * 4;
  struct Marks {
    std::array<uint32_t, grid::CELL_COUNT>& stamps;
    uint32_t base;
    uint8_t operator[](int i) const { return stamps[i] >= base ? static_cast<uint8_t>(stamps[i] - base) : static_cast<uint8_t>(UNSEEN); }
    void Set(int i, uint8_t to) { stamps[i] = base + to; }
  } mark{stamps, base};
  std::vector<int> loose;
  for (int c : cut)
    for (int start : grid::NeighboursOf(c)) {
      if (mark[start] != UNSEEN || !on(start)) continue;
      if (!alive(start)) {
        mark.Set(start, LOOSE);
        loose.push_back(start);
        continue;
      }
      // Its group, until a bubble that holds (or one already known to) is met.
      group.clear();
      stack.assign(1, start);
      mark.Set(start, QUEUED);
      bool held = false;
      while (!stack.empty() && !held) {
        const int at = stack.back();
        stack.pop_back();
        group.push_back(at);
        held = holds(at);
        // The cells above go on the stack last, so the search climbs first:
        // on most grids the hold is straight up.
        for (const bool upward : {false, true})
          for (int n : grid::NeighboursOf(at)) {
            if (held) break;
            if ((n < at - 1) != upward) continue;
            if (mark[n] == HELD) held = true;
            else if (mark[n] == UNSEEN && alive(n)) mark.Set(n, QUEUED), stack.push_back(n);
          }
      }
      for (int v : group) mark.Set(v, held ? HELD : LOOSE);
      for (int v : stack) mark.Set(v, HELD);  // left waiting: the same group, held
      if (!held) loose.insert(loose.end(), group.begin(), group.end());
    }
  std::sort(loose.begin(), loose.end());
  return loose;
}

}  // namespace popfall
