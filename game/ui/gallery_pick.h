// The panel (and, for the popup panel, the popup) that --show-panel names.
#pragma once

#include <optional>
#include <string_view>

#include "game/core/ui_types.h"

namespace popfall {

struct GalleryPick {
  PanelID panel = PanelID::HUD;
  PopupIDs popup = PopupIDs::Default;
  // Met in the menus (the strip's screens, the bar, the popups opened there):
  // pictured over the menus with no round behind; the rest over a sample round.
  bool inMenus = false;
};
// A panel name, or "Popups.<popup id>" for one popup; none when either name is unknown.
std::optional<GalleryPick> ParseGalleryPick(std::string_view name);

}  // namespace popfall
