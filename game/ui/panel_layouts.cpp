// Reading the shipped panel layouts.
#include "game/ui/panel_layouts.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <sstream>

#include "engine/core/read_file.h"
#include "game/core/data_error.h"

namespace popfall {

namespace {

// Builds the set of panel layouts from the JSON files on disk, then fits the menu strip onto it.
// ReadPanelLayouts parses the files in sorted order and hands the set to ApplyStrip, which needs
// the layouts complete because it checks the strip's screens against them and edits them in place.
// Files that cannot be read or parsed go into the set's fault list, and reading goes on with what
// is left.
Widget* FindRef(Widget& w, std::string_view ref) {
  if (w.ref == ref) return &w;
  for (Widget& child : w.children)
    if (Widget* found = FindRef(child, ref)) return found;
  return nullptr;
}

// The widget whose child has the reference: the navigation bar around its buttons.
const Widget* ParentOfRef(const Widget& w, std::string_view ref) {
  for (const Widget& child : w.children) {
    if (child.ref == ref) return &w;
    if (const Widget* found = ParentOfRef(child, ref)) return found;
  }
  return nullptr;
}

// How far the bar reaches up from the foot of the screen, when it sits there.
float BarClearance(const Widget& bar) {
  const WidgetRect& r = bar.rect;
  // Anchor y runs downward, so 1 is the bottom edge; a bar anchored elsewhere reserves no space.
  if (r.anchorMin.y != 1 || r.anchorMax.y != 1) return 0;
  // The bar's top lies size.y * pivot.y above its pivot: position.y -40, height 200 and pivot.y 1
  // give 240. A bar wholly below the edge is held at 0.
  return std::max(0.0f, -r.position.y + r.size.y * r.pivot.y);
}

std::optional<std::string> ReadWhole(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The strip keeps the screens that exist; their buttons join the navigation bar.
void ApplyStrip(const std::filesystem::path& resourcesRoot, PanelLayoutSet& set) {
  const std::filesystem::path file = resourcesRoot / SCREEN_STRIP_FILE;
  std::error_code ec;
  // A missing strip file is no fault: the set simply has no strip.
  if (!std::filesystem::exists(file, ec)) return;
  std::optional<std::string> text = ReadWhole(file);
  if (!text) {
    set.faults.push_back({file.string(), 0, "cannot be read"});
    return;
  }
  ScreenStrip strip;
  try {
    strip = ParseScreenStrip(*text, file.string());
  } catch (const DataError& error) {
    set.faults.push_back({file.string(), error.Line(), error.Message()});
    return;
  }
  auto laidOut = [&](PanelID id) {
    return std::any_of(set.layouts.begin(), set.layouts.end(), [id](const PanelLayout& l) { return l.id == id; });
  };
  // Screens without a layout go before the start panel is checked, so the start falls to a screen
  // that can be shown.
  std::erase_if(strip.screens, [&](const StripScreen& screen) {
    if (laidOut(screen.panel)) return false;
    set.faults.push_back({file.string(), screen.line, "panel " + ToString(screen.panel) + " has no layout under UI/"});
    return true;
  });
  if (strip.screens.empty()) return;
  if (!strip.Contains(strip.startPanel)) strip.startPanel = strip.screens.front().panel;
  // Strip screens lie side by side: a shade of one would reach over its neighbours.
  for (PanelLayout& layout : set.layouts) {
    const auto screen = std::find_if(strip.screens.begin(), strip.screens.end(),
                                     [&](const StripScreen& s) { return s.panel == layout.id; });
    if (screen == strip.screens.end()) continue;
    if (layout.darken)
      set.faults.push_back({file.string(), screen->line,
                            "strip screen " + ToString(layout.id) + " darkens the screens beside it (drop \"darken\" from its layout)"});
    layout.darken = false;
  }
  for (PanelLayout& layout : set.layouts)
    if (Widget* buttons = FindRef(layout.root, NAV_BUTTONS_REF)) {
      for (const StripScreen& screen : strip.screens) buttons->children.push_back(NavButtonWidget(screen));
      // Null when the buttons node is the layout's root, as a root has no parent here; the
      // clearance then stays as it was.
      if (const Widget* bar = ParentOfRef(layout.root, NAV_BUTTONS_REF)) strip.barClearance = BarClearance(*bar);
    }
  // Stored last, so the early returns above leave the set without a strip.
  set.strip = std::move(strip);
}

}  // namespace

PanelLayoutSet ReadPanelLayouts(const std::filesystem::path& resourcesRoot) {
  namespace fs = std::filesystem;
  PanelLayoutSet set;
  const fs::path dir = resourcesRoot / "UI";
  std::error_code ec;
  if (!fs::is_directory(dir, ec)) return set;
  std::vector<fs::path> files;
  for (const fs::directory_entry& entry : fs::directory_iterator(dir, ec))
    if (entry.path().extension() == ".json") files.push_back(entry.path());
  // Directory order is unspecified; sorting settles which of two layouts for one panel is kept.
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
      // Recorded only after a successful parse, so a broken file does not claim its panel: if
      // A.json fails, B.json for the same panel is still taken.
      seen.emplace(layout.id, file.string());
      set.layouts.push_back(std::move(layout));
    } catch (const DataError& error) {
      set.faults.push_back({file.string(), error.Line(), error.Message()});
    }
  }
  ApplyStrip(resourcesRoot, set);
  return set;
}

}  // namespace popfall
