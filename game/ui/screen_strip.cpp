// Reading the menu strip.
#include "game/ui/screen_strip.h"

#include <algorithm>
#include <sstream>

#include "game/core/data_error.h"

namespace popfall {

// Reads the menu strip from text, one screen to a line, and builds the navigation bar's widget for
// each screen. ParseScreenStrip throws a DataError at the first problem, so a strip it returns has
// at least one screen, no panel twice and exactly one start. Each screen keeps its line number,
// which NavButtonWidget passes on to the widgets it makes.
bool ScreenStrip::Contains(PanelID panel) const {
  return std::any_of(screens.begin(), screens.end(), [panel](const StripScreen& s) { return s.panel == panel; });
}

ScreenStrip ParseScreenStrip(std::string_view text, std::string_view fileName) {
  const std::string file(fileName);
  // Throws every time, so the code after a check can rely on it, as with *panel below.
  auto fail = [&](int line, const std::string& what) { throw DataError(what, file, line, ""); };
  ScreenStrip strip;
  int starts = 0;
  int lineNumber = 0;
  std::istringstream in{std::string(text)};
  for (std::string line; std::getline(in, line);) {
    ++lineNumber;
    // Lines that hold only a comment still count, which keeps the reported line numbers true to
    // the file.
    if (std::size_t hash = line.find('#'); hash != std::string::npos) line.erase(hash);
    std::istringstream fields(line);
    std::vector<std::string> words;
    for (std::string word; fields >> word;) words.push_back(word);
    if (words.empty()) continue;
    if (words.size() < 3) fail(lineNumber, "expected PANEL ICON LABEL [start], got " + std::to_string(words.size()) + " field(s)");
    if (words.size() > 4 || (words.size() == 4 && words[3] != "start"))
      fail(lineNumber, "after PANEL ICON LABEL only 'start' may follow, got '" + Excerpt(words.back()) + "'");
    const auto panel = EnumNames<PanelID>::Parse(words[0]);
    if (!panel) fail(lineNumber, "'" + Excerpt(words[0]) + "' is not a panel id");
    if (strip.Contains(*panel)) fail(lineNumber, "panel " + words[0] + " is in the strip twice");
    if (words.size() == 4) {
      if (++starts > 1) fail(lineNumber, "a second 'start': the menus open on one screen");
      strip.startPanel = *panel;
    }
    strip.screens.push_back({*panel, words[1], words[2], lineNumber});
  }
  if (strip.screens.empty()) fail(0, "the strip has no screens");
  if (starts == 0) fail(0, "no screen is marked 'start'");
  return strip;
}

std::string NavButtonRef(PanelID panel) { return "nav." + ToString(panel); }

// Five slots fit the canvas inside its side margins; each caption leaves its
// neighbours a gap, so captions side by side never read as one.
constexpr float NAV_SLOT_WIDTH = 196;
// Captions are 196 - 24 = 172 wide, so those in touching slots stay 24 apart.
constexpr float NAV_CAPTION_GAP = 24;

Widget NavButtonWidget(const StripScreen& screen) {
  const std::string name = "Nav" + ToString(screen.panel);
  Widget slot;
  slot.name = name;
  slot.line = screen.line;
  slot.rect.size = {NAV_SLOT_WIDTH, 200};
  Widget button;
  button.name = name + "Button";
  button.kind = WidgetKind::IconButton;
  button.ref = NavButtonRef(screen.panel);
  button.image = screen.icon;
  button.line = screen.line;
  // Button and caption hang from opposite edges of the slot: 120 + 66 of its 200 height leaves 14
  // between them.
  button.rect.anchorMin = button.rect.anchorMax = {0.5f, 0};
  button.rect.pivot = {0.5f, 0};
  button.rect.size = {120, 120};
  Widget caption;
  caption.name = name + "Label";
  caption.kind = WidgetKind::Label;
  caption.line = screen.line;
  caption.rect.anchorMin = caption.rect.anchorMax = {0.5f, 1};
  caption.rect.pivot = {0.5f, 1};
  caption.rect.size = {NAV_SLOT_WIDTH - NAV_CAPTION_GAP, 66};
  WidgetLabel label;
  label.id = screen.label;
  label.role = TextRole::Caption;
  label.color = UIColor::OnGlass;
  label.bold = true;
  caption.label = label;
  slot.children = {button, caption};
  return slot;
}

}  // namespace popfall
