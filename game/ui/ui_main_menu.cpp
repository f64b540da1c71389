// Main menu behaviour.
#include "game/ui/ui_main_menu.h"

#include <algorithm>
#include <cmath>

#include "engine/engine.h"
#include "engine/input/input.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "engine/ui/button.h"
#include "game/core/game_controller.h"
#include "game/core/master_manager.h"
#include "game/ui/character_screens.h"
#include "game/ui/ftue_manager.h"
#include "game/ui/game_flow.h"
#include "game/progression/character_manager.h"
#include "game/ui/layout_builder.h"
#include "game/ui/panel_manager.h"
#include "game/ui/screen_scroller.h"
#include "game/ui/ui_main_nav.h"
#include "game/ui/ui_character_details.h"
#include "game/ui/ui_manager.h"
#include "game/ui/widget_access.h"

namespace popfall {

void UIMainMenu::Bind(const BuiltPanel& built) {
  characterContainer = built.Ref("characterContainer");
  playButton = built.Ref("playButton");
  OnClick(playButton, [this] { PlayPresed(); });
  characterButton = built.Ref("characterButton");
  OnClick(characterButton, [] { OpenCharacterList(); });
  // The details panel's arrows, laid out on the menu that takes the taps; the panel keeps their pace.
  OnClick(built.Ref("prevButton"), [] {
    if (UICharacterDetailsPanel* details = UIManager::CharacterDetails()) details->PrevCharacter();
  });
  OnClick(built.Ref("nextButton"), [] {
    if (UICharacterDetailsPanel* details = UIManager::CharacterDetails()) details->NextCharacter();
  });
}

void UIMainMenu::OnEnable() {
  tracking_ = false;
  if (CharacterManager* characters = MasterManager::CharacterManager())
    characters->SetCharacterParent(CharacterLocations::MainMenu, characterContainer);
  if (GameController* controller = MasterManager::GameController()) controller->OnEnterGame();
  // The tutorial's top-up and its menus' chapter.
  if (FTUEManager* tutorial = MasterManager::FTUEManager()) tutorial->OnMenusShown();
}

void UIMainMenu::OnDisable() { CloseCharacterScreens(); }

void UIMainMenu::Update() {
  CloseCharacterScreensOffMenu();
  // Over the menu, a character screen's drags are its own.
  if (CharacterScreenShown()) {
    tracking_ = false;
    return;
  }
  const engine::Input& input = engine::Input::Of(engine());
  if (input.PointerBegan()) {
    tracking_ = true;
    swipeStart_ = input.pointerPosition();
    return;
  }
  if (!tracking_ || !input.PointerEnded()) return;
  tracking_ = false;
  const engine::Vec2 moved = input.pointerPosition() - swipeStart_;
  if (std::fabs(moved.y) > SWIPE_MAX_VERTICAL || std::fabs(moved.x) < SWIPE_MIN) return;
  // A finger moving right brings the previous character in from the left.
  if (moved.x > 0)
    PrevCharPressed();
  else
    NextCharPressed();
}

void UIMainMenu::ChangeCharacter(int step) {
  if (!TurnToUnlockedCharacter(step)) return;
  if (UICharacterDetailsPanel* details = UIManager::CharacterDetails()) details->FlashPanel();
}

void UIMainMenu::PlayPresed() {
  if (CharacterManager* characters = MasterManager::CharacterManager()) characters->PlayVO(CharacterVO::Equip);
  // In the strip, Play moves sideways to the endless start screen, as its bar button does.
  if (const ScreenScroller* strip = UIManager::Scroller(); strip && UIManager::MainNav() &&
      std::find(strip->scrollPanelList.begin(), strip->scrollPanelList.end(), PanelID::Endless) != strip->scrollPanelList.end()) {
    UIManager::MainNav()->SetCurrentPanel(PanelID::Endless);
    return;
  }
  PanelManager* panels = PanelManager::Instance();
  if (panels && panels->GetPanel(PanelID::Endless)) {
    panels->SwitchToScreen(PanelID::MainMenu, PanelID::Endless);
    return;
  }
  // Until the endless start screen exists, Play starts the round the way --play does,
  // with its energy rules.
  if (panels) panels->DisableScreen(PanelID::MainMenu);
  if (auto* loop = gameObject().world().FindComponent<GameFlow>(true)) loop->StartRound();
}

}  // namespace popfall
