// Finding and reading the panel layouts shipped under resources/UI/.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "game/ui/layout.h"
#include "game/ui/screen_strip.h"

namespace popfall {

struct LayoutFault {
  std::string file;
  int line = 0;
  std::string message;
};

struct PanelLayoutSet {
  std::vector<PanelLayout> layouts;  // file name order; a broken file is left out
  std::vector<LayoutFault> faults;
  // The menu strip (UI/Strip.txt), its screens limited to panels laid out here;
  // none when the file is missing or broken.
  std::optional<ScreenStrip> strip;
};

// Every UI/*.json under the resources root, and the strip: each strip screen
// gets its button in the layout node referenced "mainNavButtons". A file that
// does not parse, a second layout for a panel id already read, a strip
// screen with no layout and a darkened strip screen are faults naming file
// and line (the shade is left out).
PanelLayoutSet ReadPanelLayouts(const std::filesystem::path& resourcesRoot);

}  // namespace popfall
