// The menu strip as data (resources/UI/Strip.txt): the screens a player moves
// between sideways, left to right, each with its button on the navigation bar.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "game/core/ui_types.h"
#include "game/ui/layout.h"

namespace popfall {

inline constexpr std::string_view SCREEN_STRIP_FILE = "UI/Strip.txt";
// The navigation layout's node that takes one button per strip screen.
inline constexpr std::string_view NAV_BUTTONS_REF = "mainNavButtons";

struct StripScreen {
  PanelID panel = PanelID::HUD;
  std::string icon;   // resource path of the bar button's icon
  std::string label;  // string-table key of the caption under it
  int line = 0;
};

struct ScreenStrip {
  std::vector<StripScreen> screens;  // left to right
  PanelID startPanel = PanelID::HUD;  // where the menus open
  // Canvas px the strip's screens leave free at the bottom for the navigation
  // bar (from its layout), so what a screen anchors to its foot stays in sight.
  float barClearance = 0;

  bool Contains(PanelID panel) const;
};

// One line per screen: PANEL ICON LABEL, and `start` after the screen the
// menus open on; `#` starts a comment. A DataError names the file, the line
// and what was expected (an unknown or repeated panel, a missing field, no or
// two starts, an empty strip).
ScreenStrip ParseScreenStrip(std::string_view text, std::string_view fileName);

// The bar button of one strip screen, as a layout widget: its reference is "nav.<PANEL>".
Widget NavButtonWidget(const StripScreen& screen);
std::string NavButtonRef(PanelID panel);

}  // namespace popfall
