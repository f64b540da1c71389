// Opening and closing the character screens.
#include "game/ui/character_screens.h"

#include <array>

#include "game/core/master_manager.h"
#include "game/ui/ftue_manager.h"
#include "game/ui/panel_manager.h"

namespace popfall {

namespace {

// Topmost first: closing goes from the screen in front to the list behind it.
constexpr std::array CHARACTER_SCREENS = {PanelID::CharacterUpgrade, PanelID::CharacterUnlock, PanelID::CharacterEdit,
                                          PanelID::Characters};

bool Shown(const PanelManager& panels, PanelID id) { return panels.IsScreenEnabled(id) && !panels.IsLeaving(id); }

}  // namespace

void OpenCharacterList() {
  NotifyTutorialPress(FTUEButtons::CharacterButton);
  PanelManager* panels = PanelManager::Instance();
  if (panels && panels->GetPanel(PanelID::Characters) && !Shown(*panels, PanelID::Characters))
    panels->EnableScreen(PanelID::Characters);
}

void OpenCharacterEdit(Characters character) {
  PanelManager* panels = PanelManager::Instance();
  if (!panels || !panels->GetPanel(PanelID::CharacterEdit)) return;
  (void)character;
  panels->EnableScreen(PanelID::CharacterEdit);
}

void CloseCharacterScreens() {
  PanelManager* panels = PanelManager::Instance();
  if (!panels) return;
  for (PanelID id : CHARACTER_SCREENS)
    if (Shown(*panels, id)) panels->DisableScreen(id);
}

bool CharacterScreenShown() {
  const PanelManager* panels = PanelManager::Instance();
  if (!panels) return false;
  for (PanelID id : CHARACTER_SCREENS)
    if (Shown(*panels, id)) return true;
  return false;
}

void NotifyTutorialPress(FTUEButtons button) {
  if (button == FTUEButtons::None) return;
  if (FTUEManager* tutorial = MasterManager::FTUEManager()) tutorial->Notify(FTUEAction::Press, button);
}

}  // namespace popfall
