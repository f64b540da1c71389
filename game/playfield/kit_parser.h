// Reading a kit map's text into a 770-cell level map, with every fault placed at its line.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "game/core/ball_types.h"
#include "game/core/data_error.h"
#include "game/playfield/grid_geometry.h"

namespace popfall {

using LevelMap = std::array<int, grid::MAP_SIZE>;

struct KitParse {
  LevelMap map{};
  std::vector<BallColors> colors;  // distinct plain colours, in order of first appearance
  int dataLines = 0;
  std::vector<DataError> faults;     // each placed at the kit's name and 1-based line
  std::vector<DataError> emptied;    // cells left empty, placed the same way; the kit still plays
  bool ok() const { return faults.empty(); }
};

// Header lines (MODE, SIZE, LIMIT, COLOR, STARS, POWERUPS) are skipped; each other
// line is the next grid row. A SIZE header ("SIZE 11 6") must give the number of
// data lines the kit holds, and a kit must hold at least one plain colour (1-6).
// A broken kit is one whose data line holds a word that is not a whole number (a
// line of only white space counts), a twelfth number, or a 71st data line.
// A value outside 0..11, or a bubble in column 10 of an odd row (outside the
// wall), only leaves that cell empty: it is listed in `emptied` and the rest of
// the kit plays.
KitParse ParseKit(std::string_view text, std::string_view kitName);

// A header word starts the line.
bool IsKitHeaderLine(std::string_view line);

}  // namespace popfall
