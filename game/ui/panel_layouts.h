// Finding and reading the panel layouts shipped under resources/UI/.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "game/ui/layout.h"

namespace popfall {

struct LayoutFault {
  std::string file;
  int line = 0;
  std::string message;
};

struct PanelLayoutSet {
  std::vector<PanelLayout> layouts;  // file name order; a broken file is left out
  std::vector<LayoutFault> faults;
};

// Every UI/*.json under the resources root. A file that does not parse, and a
// second layout for a panel id already read, are faults naming file and line.
PanelLayoutSet ReadPanelLayouts(const std::filesystem::path& resourcesRoot);

}  // namespace popfall
