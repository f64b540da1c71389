// The landing sets of the abilities that clear rows, columns and rings.
#include "game/powers/ability_targets.h"

#include <algorithm>

#include "game/core/enum_names.h"

namespace popfall {
namespace {

// A row above the top of the screen stands for the first row below it that is on it.
int ResolveRow(int row, int topVisibleRow) { return std::max(row, topVisibleRow); }
// A column beyond the grid's edge stands for the edge column.
int ResolveCol(int col) { return std::clamp(col, 0, grid::MAX_COLS - 1); }

void AddRow(std::vector<bool>& in, int row) {
  if (row < 0 || row >= grid::LATTICE_ROWS) return;
  for (int col = 0; col < grid::MAX_COLS; ++col) in[grid::Index(row, col)] = true;
}

void AddColumn(std::vector<bool>& in, int col) {
  for (int row = 0; row < grid::MAX_ROWS; ++row) in[grid::Index(row, col)] = true;
}

}  // namespace

PowerUpTypes AbilityTypeOf(Characters character) {
  // Every character's ability type carries the character's own name.
  const auto type = EnumNames<PowerUpTypes>::Parse(ToString(character));
  return type ? *type : PowerUpTypes::NONE;
}

std::vector<int> AbilityTargetCells(const AbilityGridView& grid, PowerUpTypes type, int landingCell) {
  const AbilityLandingRule rule = LandingRuleOf(type);
  if (rule.shape == AbilityShape::None || landingCell < 0 || landingCell >= grid::CELL_COUNT) return {};
  const int row = grid::RowOf(landingCell), col = grid::ColOf(landingCell);
  std::vector<bool> in(grid::CELL_COUNT, false);
  switch (rule.shape) {
    case AbilityShape::RowsAbove:
      for (int k = 1; k <= rule.reach; ++k) AddRow(in, ResolveRow(row - k, grid.topVisibleRow));
      break;
    case AbilityShape::Columns:
      for (int d = -rule.reach; d <= rule.reach; ++d) AddColumn(in, ResolveCol(col + d));
      break;
    case AbilityShape::Rings:
    case AbilityShape::Recolour:
      for (int cell : grid::CellsWithinRings(landingCell, rule.reach)) in[cell] = true;
      break;
    case AbilityShape::None: break;
  }
  std::vector<int> out;
  for (int cell = 0; cell < grid::CELL_COUNT; ++cell)
    if (in[cell] && cell != landingCell && grid.holds[cell]) out.push_back(cell);
  return out;
}

}  // namespace popfall
