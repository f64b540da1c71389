// Checks the localised string table for the data validator: ids on their
// lines, every language filled in, placeholders kept, nothing left untranslated.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace popfall {

struct LocFault {
  std::string file;
  int line = 0;  // 1-based file line; 0 for the whole file
  std::string message;
  // The table would show wrong or no strings (a short line, a key off its line,
  // a key used twice, ids past its end): the game refuses it. Other faults are
  // a text's own and the game plays on with a warning.
  bool refusesTable = false;
};

// Faults in file order: a line with fewer than thirteen texts; a LocIDs name
// missing from its line number, or used as the key of another line; a key
// used twice; an empty text; a text whose "[n]" placeholders differ from
// English; a text equal to English, unless it holds no letters (numbers,
// placeholders) or its key is one of the few listed as the same in every
// alphabet (character names, "OK", "No").
std::vector<LocFault> CheckLocTable(std::string_view text, const std::string& fileName);

// The table under a resources directory ("CSVs/Loc_Strings.csv" or ".txt").
std::vector<LocFault> CheckLocStrings(const std::filesystem::path& resources);

}  // namespace popfall
