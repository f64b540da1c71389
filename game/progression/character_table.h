// Reading and checking one row of the character table; the catalogue runs these over every row.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "game/core/data_error.h"
#include "game/core/helpers.h"
#include "game/progression/character_catalogue.h"

namespace popfall::character_table {

// Builds the row's CharacterData column by column; the first cell that does
// not parse (or a row short of cells) is thrown as a DataError placed at it.
CharacterData ParseRow(const Helpers::TableRow& row, std::string_view resource, int line);

// What a parsed row must hold for the game to play it: a playable character and
// colour, localisation ids, one value per skill level, levels that never fall,
// upgrade and trait lists that fit together. Empty when the row is sound.
std::vector<DataError> CheckRow(const CharacterData& data, std::string_view resource, int line,
                                std::size_t abilityLevelCount);

}  // namespace popfall::character_table
