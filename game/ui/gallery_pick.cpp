// Reads the panel name given to --show-panel; the command line checks it before the scene exists.
#include "game/ui/gallery_pick.h"

#include "game/core/enum_names.h"

namespace popfall {

std::optional<GalleryPick> ParseGalleryPick(std::string_view name) {
  const std::size_t dot = name.find('.');
  auto id = EnumNames<PanelID>::Parse(name.substr(0, dot));
  if (!id) return std::nullopt;
  GalleryPick pick{*id, PopupIDs::Default};
  if (dot == std::string_view::npos) return pick;
  auto popup = EnumNames<PopupIDs>::Parse(name.substr(dot + 1));
  if (*id != PanelID::Popups || !popup) return std::nullopt;
  pick.popup = *popup;
  return pick;
}

}  // namespace popfall
