// Reads the panel name given to --show-panel; the command line checks it before the scene exists.
#include "game/ui/gallery_pick.h"

#include "game/core/enum_names.h"

namespace popfall {

namespace {

// Splits the name at its first dot, parses each half as an enum name, and sets inMenus by looking
// the id up in these two lists; an id in neither list is pictured over a round.
constexpr PanelID MENU_PANELS[] = {
    PanelID::MainMenu,  PanelID::CharacterDetails, PanelID::Characters,      PanelID::CharacterEdit,
    PanelID::CharacterUnlock, PanelID::CharacterUpgrade, PanelID::Endless,   PanelID::ChallengeSelect,
    PanelID::Challenge, PanelID::Store,            PanelID::Stats,           PanelID::OfflineLeaderboard,
    PanelID::Navigation, PanelID::Currency,        PanelID::SplashCharacters,
};
constexpr PopupIDs MENU_POPUPS[] = {PopupIDs::NoEnergy, PopupIDs::UnlockCharacter};

template <class T, std::size_t N>
bool In(const T (&list)[N], T value) {
  for (T item : list)
    if (item == value) return true;
  return false;
}

}  // namespace

std::optional<GalleryPick> ParseGalleryPick(std::string_view name) {
  const std::size_t dot = name.find('.');
  // Without a dot the position is npos, so the whole name is taken.
  auto id = EnumNames<PanelID>::Parse(name.substr(0, dot));
  if (!id) return std::nullopt;
  GalleryPick pick{*id, PopupIDs::Default, In(MENU_PANELS, *id)};
  if (dot == std::string_view::npos) return pick;
  auto popup = EnumNames<PopupIDs>::Parse(name.substr(dot + 1));
  // Only the popup panel may carry a suffix; any other panel with a dot is refused.
  if (*id != PanelID::Popups || !popup) return std::nullopt;
  pick.popup = *popup;
  // Replaces the panel's own answer, since Popups is not among the menu panels.
  pick.inMenus = In(MENU_POPUPS, *popup);
  return pick;
}

}  // namespace popfall
