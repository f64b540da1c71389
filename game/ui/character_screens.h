// The ways between the character screens (the list, the edit, unlock and
// upgrade screens), shared by the buttons that open and close them; the
// figure a screen shows; and the tutorial's word for a press of one of their controls.
#pragma once

#include <cstdint>

#include "engine/scene/handle.h"
#include "game/core/character_types.h"
#include "game/core/ui_types.h"
#include "game/ui/ftue_types.h"

namespace engine {
class GameObject;
}

namespace popfall {

class PlayerCharacter;

// The main menu's button: the list opens over the menu.
void OpenCharacterList();
// A card: the edit screen opens on its character in place of the list (the
// list comes back when the edit screen closes).
void OpenCharacterEdit(Characters character);
void CloseCharacterEdit();
// The unlock or upgrade screen gives the edit screen back, on the character.
void ReturnToCharacterEdit(PanelID from, Characters character);
// The edit screen gives way to the unlock screen for the character at its price.
void OpenCharacterUnlock(Characters character, std::int32_t cost);
// The edit screen gives way to the upgrade screen for the character.
void OpenCharacterUpgrade(Characters character);
// Back to the main menu from any of them.
void CloseCharacterScreens();
// The character screens belong to the main menu: when the menu strip moves to
// another screen, they close.
void CloseCharacterScreensOffMenu();
// A character screen is shown over the main menu (its swipes then belong to that screen).
bool CharacterScreenShown();

// A screen's figure: the character's own, moved into `container` and placed
// as `location` places it; the figure the screen showed before (`previous`)
// is hidden when it is another. Null handle when the character has no figure.
engine::ObjectHandle ShowFigureOn(Characters character, engine::GameObject* container, CharacterLocations location,
                                  engine::ObjectHandle previous);
// The screen closes: its figure, while still in its `container`, goes out of
// sight unless it is the current character's, which goes back to where the current character stands.
void ReturnFigure(engine::ObjectHandle shown, const engine::GameObject* container);
PlayerCharacter* FigureAt(engine::ObjectHandle handle);

// Puts a hint (anchored top-left, pivot at its bottom middle) just above a control, kept inside its parent.
void PlaceHintAbove(engine::GameObject* hint, const engine::GameObject& control);

// A button the tokens do not cover yet: greyed, but it still answers a tap (with a shake).
void SetInactiveLook(engine::GameObject* button, bool inactive);

// Tells the tutorial which of its controls the player pressed; a screen that
// waits for another control (or for none) is not completed by it.
void NotifyTutorialPress(FTUEButtons button);

}  // namespace popfall
