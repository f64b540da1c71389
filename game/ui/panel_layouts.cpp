// Reading the shipped panel layouts.
#include "game/ui/panel_layouts.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <sstream>

#include "engine/core/read_file.h"
#include "game/core/data_error.h"

namespace popfall {

PanelLayoutSet ReadPanelLayouts(const std::filesystem::path& resourcesRoot) {
  namespace fs = std::filesystem;
  PanelLayoutSet set;
  const fs::path dir = resourcesRoot / "UI";
  std::error_code ec;
  if (!fs::is_directory(dir, ec)) return set;
  std::vector<fs::path> files;
  for (const fs::directory_entry& entry : fs::directory_iterator(dir, ec))
    if (entry.path().extension() == ".json") files.push_back(entry.path());
  std::sort(files.begin(), files.end());
  std::map<PanelID, std::string> seen;
  for (const fs::path& file : files) {
    const std::optional<std::string> text = engine::ReadWholeFile(file);
    if (!text) {
      set.faults.push_back({file.string(), 0, "cannot be read"});
      continue;
    }
    try {
      PanelLayout layout = ParsePanelLayout(*text, file.string());
      if (auto it = seen.find(layout.id); it != seen.end()) {
        set.faults.push_back({file.string(), 0,
                              "panel " + ToString(layout.id) + " is already laid out in " + it->second});
        continue;
      }
      seen.emplace(layout.id, file.string());
      set.layouts.push_back(std::move(layout));
    } catch (const DataError& error) {
      set.faults.push_back({file.string(), error.Line(), error.Message()});
    }
  }
  return set;
}

}  // namespace popfall
