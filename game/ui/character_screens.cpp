// Opening and closing the character screens, and the figure each shows.
#include "game/ui/character_screens.h"

#include <algorithm>
#include <array>

#include "engine/engine.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "game/core/master_manager.h"
#include "game/presentation/player_character.h"
#include "game/progression/character_manager.h"
#include "game/ui/ftue_manager.h"
#include "game/ui/panel.h"
#include "game/ui/panel_manager.h"
#include "game/ui/screen_scroller.h"
#include "game/ui/ui_manager.h"
#include "game/ui/ui_character_edit.h"
#include "game/ui/ui_character_unlock.h"
#include "game/ui/ui_character_upgrade.h"

namespace popfall {

namespace {

// Topmost first: closing goes from the screen in front to the list behind it.
constexpr std::array CHARACTER_SCREENS = {PanelID::CharacterUpgrade, PanelID::CharacterUnlock, PanelID::CharacterEdit,
                                          PanelID::Characters};
// The greyed face of a button the tokens do not cover.
constexpr engine::Color INACTIVE_TINT{0.62f, 0.62f, 0.66f, 1};

// A panel that is leaving counts as not shown, so it can be opened again before it has gone and is
// not closed twice.
bool Shown(const PanelManager& panels, PanelID id) { return panels.IsScreenEnabled(id) && !panels.IsLeaving(id); }

// Finds the screen's component on the panel's own object, not on its children. Null when the
// manager, the panel or the component is absent, which the callers take as "do nothing".
template <class T>
T* Controller(PanelID id) {
  PanelManager* panels = PanelManager::Instance();
  Panel* panel = panels ? panels->GetPanel(id) : nullptr;
  return panel ? panel->gameObject().GetComponent<T>() : nullptr;
}

}  // namespace

void OpenCharacterList() {
  // The tutorial hears of the press first, even when the list is already shown and nothing opens.
  NotifyTutorialPress(FTUEButtons::CharacterButton);
  PanelManager* panels = PanelManager::Instance();
  if (panels && panels->GetPanel(PanelID::Characters) && !Shown(*panels, PanelID::Characters))
    panels->EnableScreen(PanelID::Characters);
}

void OpenCharacterEdit(Characters character) {
  UICharacterEdit* edit = Controller<UICharacterEdit>(PanelID::CharacterEdit);
  if (!edit) return;
  // Set before the screen is enabled or refreshed, so that it comes up with the new character and
  // not the last one.
  edit->SetTargetCharacter(character);
  // edit was found through the panel manager, so Instance() is not null here.
  PanelManager& panels = *PanelManager::Instance();
  if (Shown(panels, PanelID::Characters)) panels.DisableScreen(PanelID::Characters);
  // Opened again on another card while it is shown: it shows that character at once.
  if (Shown(panels, PanelID::CharacterEdit)) {
    // Called by hand because the screen is already enabled and EnableScreen below is skipped.
    edit->OnEnable();
    return;
  }
  panels.EnableScreen(PanelID::CharacterEdit);
}

// Goes back to the list. A second call while the edit screen is leaving does nothing, so the list
// is not enabled twice.
void CloseCharacterEdit() {
  PanelManager* panels = PanelManager::Instance();
  if (!panels || !Shown(*panels, PanelID::CharacterEdit)) return;
  panels->DisableScreen(PanelID::CharacterEdit);
  if (panels->GetPanel(PanelID::Characters)) panels->EnableScreen(PanelID::Characters);
}

// If the edit screen is missing, this returns before closing anything, so the player is not left
// without a screen.
void ReturnToCharacterEdit(PanelID from, Characters character) {
  PanelManager* panels = PanelManager::Instance();
  UICharacterEdit* edit = Controller<UICharacterEdit>(PanelID::CharacterEdit);
  if (!panels || !edit) return;
  edit->SetTargetCharacter(character);
  // Tests IsScreenEnabled rather than Shown, so a screen already leaving is told to close as well.
  if (panels->IsScreenEnabled(from)) panels->DisableScreen(from);
  panels->EnableScreen(PanelID::CharacterEdit);
}

void OpenCharacterUnlock(Characters character, std::int32_t cost) {
  UICharacterUnlock* unlock = Controller<UICharacterUnlock>(PanelID::CharacterUnlock);
  if (!unlock) return;
  // No EnableScreen here: showing the panel is left to Init, as it is for the upgrade screen.
  unlock->Init(character, cost);
}

void OpenCharacterUpgrade(Characters character) {
  UICharacterUpgrade* upgrade = Controller<UICharacterUpgrade>(PanelID::CharacterUpgrade);
  if (!upgrade) return;
  upgrade->Init(character);
}

void CloseCharacterScreens() {
  PanelManager* panels = PanelManager::Instance();
  if (!panels) return;
  for (PanelID id : CHARACTER_SCREENS)
    if (Shown(*panels, id)) panels->DisableScreen(id);
}

// Acts only when the strip holds the main menu and rests on another page; without a strip the
// screens stay open.
void CloseCharacterScreensOffMenu() {
  const ScreenScroller* strip = UIManager::Scroller();
  if (strip && strip->Contains(PanelID::MainMenu) && strip->CurrentPanel() != PanelID::MainMenu && CharacterScreenShown())
    CloseCharacterScreens();
}

bool CharacterScreenShown() {
  const PanelManager* panels = PanelManager::Instance();
  if (!panels) return false;
  for (PanelID id : CHARACTER_SCREENS)
    if (Shown(*panels, id)) return true;
  return false;
}

// Screens keep a handle and look the figure up at each use, so a figure that no longer exists
// comes back as null and not as a dangling pointer.
PlayerCharacter* FigureAt(engine::ObjectHandle handle) {
  CharacterManager* characters = MasterManager::CharacterManager();
  engine::GameObject* object = characters && !handle.IsNull() ? characters->engine().world().Get(handle) : nullptr;
  return object ? object->GetComponent<PlayerCharacter>() : nullptr;
}

// The returned handle is what the screen passes back as previous next time, and to ReturnFigure
// when it closes. A null handle means no figure is shown.
engine::ObjectHandle ShowFigureOn(Characters character, engine::GameObject* container, CharacterLocations location,
                                  engine::ObjectHandle previous) {
  CharacterManager* characters = MasterManager::CharacterManager();
  if (!characters || !container) return {};
  PlayerCharacter* figure = characters->InstantiateCharacter(character, container);
  PlayerCharacter* before = FigureAt(previous);
  // InstantiateCharacter may return the figure already on show; hiding it then would leave the
  // container empty. A different earlier figure is hidden even when the new one could not be made.
  if (before && before != figure) before->gameObject().SetActive(false);
  if (!figure) return {};
  figure->Place(figure->PlacementFor(location));
  return figure->gameObject().handle();
}

void ReturnFigure(engine::ObjectHandle shown, const engine::GameObject* container) {
  CharacterManager* characters = MasterManager::CharacterManager();
  PlayerCharacter* figure = FigureAt(shown);
  // Another screen took the figure meanwhile (the screen opening over this one): it is that screen's now.
  if (!characters || !figure || figure->gameObject().transform().Parent() != container) return;
  PlayerCharacter* current = characters->CurrentPlayerCharacter();
  // Only the current character's figure stays active; one that was merely previewed is hidden. The
  // call below then applies the current location again, taking the current figure out of this
  // screen's container.
  if (figure != current) figure->gameObject().SetActive(false);
  characters->SetCharacterLocation(characters->CurrentCharacterLocation());
}

void PlaceHintAbove(engine::GameObject* hint, const engine::GameObject& control) {
  auto* rect = hint ? hint->GetComponent<engine::RectTransform>() : nullptr;
  engine::RectTransform* parent = rect ? rect->ParentRect() : nullptr;
  const auto* target = control.GetComponent<engine::RectTransform>();
  if (!parent || !target) return;
  const engine::Rect at = target->CanvasRect();
  const engine::Rect layout = parent->Resolve().layout;
  // The target's canvas position is brought into the parent's space, since the two controls may
  // sit under different parents with different scales.
  const engine::Vec2 point = parent->ChildToCanvas().Invert({at.x + at.w / 2, at.y});
  // Limited to half the parent's width, because clamp needs its lower bound no higher than its
  // upper. A hint 1200 wide in a parent of 1000 gives 500 and 500, so it is centred.
  const float half = std::min(rect->sizeDelta.x, layout.w) / 2;
  // Keeps half the hint's width from either side: a 300 wide hint in a parent of 1000 stays within
  // 150..850, so a control at 950 puts it at 850.
  rect->anchoredPosition = {std::clamp(point.x - layout.x, half, layout.w - half), point.y - layout.y};
}

// Changes the colour alone. The button still takes clicks, so its handler must check the tokens
// itself.
void SetInactiveLook(engine::GameObject* button, bool inactive) {
  if (auto* b = button ? button->GetComponent<engine::Button>() : nullptr)
    b->normalColor = inactive ? INACTIVE_TINT : engine::Color::White();
}

void NotifyTutorialPress(FTUEButtons button) {
  // None stands for a control the tutorial does not follow, so it is not reported.
  if (button == FTUEButtons::None) return;
  if (FTUEManager* tutorial = MasterManager::FTUEManager()) tutorial->Notify(FTUEAction::Press, button);
}

}  // namespace popfall
