// The ways between the character screens (the list, the edit, unlock and
// upgrade screens), shared by the buttons that open and close them, and the
// tutorial's word for a press of one of their controls.
#pragma once

#include "game/core/character_types.h"
#include "game/ui/ftue_types.h"

namespace popfall {

// The main menu's button: the list opens over the menu.
void OpenCharacterList();
// A card: the edit screen opens on its character, over the list.
void OpenCharacterEdit(Characters character);
// Back to the main menu from any of them.
void CloseCharacterScreens();
// A character screen is shown over the main menu (its swipes then belong to that screen).
bool CharacterScreenShown();

// Tells the tutorial which of its controls the player pressed; a screen that
// waits for another control (or for none) is not completed by it.
void NotifyTutorialPress(FTUEButtons button);

}  // namespace popfall
