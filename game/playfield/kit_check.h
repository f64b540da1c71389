// Checks every kit file and the kit lists of a resources directory, for the data validator.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace popfall {

struct KitFault {
  std::string file;
  int line = 0;  // 0: the whole file
  std::string message;
};

// Each Kits/*.txt must parse (row width, values 0..11, odd rows' last cell empty,
// at most 70 rows) and hold at least one plain colour; every kit the kit lists
// name must exist. Faults come in file order.
std::vector<KitFault> CheckKitFiles(const std::filesystem::path& resources);

}  // namespace popfall
