// Tapping through the end of the round.
#include "game/ui/screen_autoplay.h"

#include "engine/engine.h"
#include "engine/input/input.h"
#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "game/shooting/autoplay.h"
#include "game/core/game_controller.h"
#include "game/core/master_manager.h"
#include "game/ui/ftue_manager.h"
#include "game/ui/panel.h"
#include "game/ui/panel_manager.h"
#include "game/ui/popup_window_ui.h"
#include "game/ui/screen_scroller.h"
#include "game/ui/ui_endless.h"
#include "game/ui/ui_eor.h"
#include "game/ui/ui_main_menu.h"
#include "game/ui/ui_splash_screen.h"
#include "game/ui/ui_manager.h"
#include "game/ui/ui_reward.h"

namespace popfall {

namespace {

bool Pressable(engine::GameObject* object) {
  if (!object || !object->activeInHierarchy()) return false;
  auto* button = object->GetComponent<engine::Button>();
  return button && button->IsInteractable();
}

// The popup on screen: its first confirm when the bot can take it (a refill it
// can pay for), else its way out.
engine::GameObject* PopupAnswer() {
  PopupWindowUI* popups = PopupWindowUI::Instance();
  if (!popups || !popups->IsShowing() || !popups->Current()) return nullptr;
  for (const PopupWindowContainer& container : popups->popups) {
    if (container.popupId != popups->Current()->popupId) continue;
    if (!container.confirmButtons.empty() && container.confirmButtons[0] &&
        Pressable(&container.confirmButtons[0]->gameObject()))
      return &container.confirmButtons[0]->gameObject();
    if (container.cancelButton && Pressable(&container.cancelButton->gameObject())) return &container.cancelButton->gameObject();
  }
  return nullptr;
}

// A screen fully in front, not coming or going.
bool Settled(PanelID id) {
  PanelManager* panels = PanelManager::Instance();
  return panels && panels->IsScreenEnabled(id) && !panels->IsLeaving(id);
}

template <class Screen>
Screen* ScreenOn(PanelID id) {
  PanelManager* panels = PanelManager::Instance();
  Panel* panel = panels ? panels->GetPanel(id) : nullptr;
  return panel && Settled(id) ? panel->gameObject().GetComponent<Screen>() : nullptr;
}

// The strip's screen `id` is what the player sees: the menus stand still and no round is on its way.
bool MenusRestOn(PanelID id) {
  const ScreenScroller* strip = UIManager::Scroller();
  return Settled(id) && Settled(PanelID::Navigation) && !GameController::PlayingGame() &&
         !(strip && (strip->scrolling || strip->CurrentPanel() != id));
}

}  // namespace

engine::GameObject* ScreenAutoplay::Target() {
  if (engine::GameObject* answer = PopupAnswer()) return answer;
  if (auto* splash = ScreenOn<UISplashScreen>(PanelID::SplashCharacters); splash && Pressable(splash->tapArea))
    return splash->tapArea;
  // A tutorial screen in the menus has the finger: the bot follows it before it leaves them for a round.
  const FTUEManager* tutorial = MasterManager::FTUEManager();
  if (!tutorial || !tutorial->IsScreenBeingShown()) {
    const AutoplaySettings& settings = engine().Service<AutoplaySettings>();
    // Shopping comes before playing: Play waits until nothing more is affordable.
    if (settings.spend)
      if (engine::GameObject* buy = spend_.Target(engine())) return buy;
    if (!settings.enabled) return nullptr;
    if (engine::GameObject* back = CharacterScreensBackOut()) return back;
    if (settings.challenge) {
      if (engine::GameObject* press = challenge_.Target(engine())) return press;
    } else if (engine::GameObject* start = EndlessStart()) {
      return start;
    } else if (engine::GameObject* play = MainMenuPlay()) {
      return play;
    }
  }
  if (UIReward* reward = UIManager::Reward(); reward && Pressable(reward->claimButton)) return reward->claimButton;
  if (UIEOR* eor = UIManager::EOR(); eor && eor->eorStage == EORStages::StatsComplete && Pressable(eor->continueButton))
    return eor->continueButton;
  return nullptr;
}

// The endless start.
engine::GameObject* ScreenAutoplay::EndlessStart() const {
  auto* endless = ScreenOn<UIEndless>(PanelID::Endless);
  return endless && MenusRestOn(PanelID::Endless) && Pressable(endless->startButton) ? endless->startButton : nullptr;
}

// Play on the main menu, the way to the endless start.
engine::GameObject* ScreenAutoplay::MainMenuPlay() const {
  auto* menu = ScreenOn<UIMainMenu>(PanelID::MainMenu);
  return menu && MenusRestOn(PanelID::MainMenu) && Pressable(menu->playButton) ? menu->playButton : nullptr;
}

void ScreenAutoplay::Update() {
  const AutoplaySettings& settings = engine().Service<AutoplaySettings>();
  if (!settings.enabled && !settings.spend) return;
  tapper_.Step(engine::Input::Of(engine()), [&] { return TapAim::On(Target()); });
}

}  // namespace popfall
