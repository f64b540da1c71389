// The splash screen.
#include "game/ui/ui_splash_screen.h"

#include "engine/engine.h"
#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_image.h"
#include "game/core/game_controller.h"
#include "game/core/master_manager.h"
#include "game/presentation/background_manager.h"
#include "game/progression/character_manager.h"
#include "game/services/analytics_manager.h"
#include "game/ui/ftue_manager.h"
#include "game/ui/layout_builder.h"
#include "game/ui/panel.h"
#include "game/ui/panel_manager.h"
#include "game/ui/widget_access.h"

namespace popfall {

void UISplashScreen::Bind(const BuiltPanel& built) {
  tapArea = built.Ref("tapArea");
  if (!tapArea) return;
  tapArea->AddComponent<engine::UIImage>(engine::Color::Clear())->raycastTarget = true;
  tapArea->AddComponent<engine::Button>()->AddOnClick([this] { ToggleEndSplash(); });
}

void UISplashScreen::OnEnable() {
  ended_ = false;
  if (BackgroundManager* backgrounds = MasterManager::BackgroundManager()) backgrounds->SetBackground(BackgroundIDs::Loading);
  PlayUISound("UI_LoadChargeUp", false);
}

void UISplashScreen::ToggleEndSplash() {
  // One way out: a second tap while "Off" plays would start the menus (or a round) twice.
  Panel* panel = gameObject().GetComponent<Panel>();
  if (ended_ || (panel && panel->Leaving())) return;
  ended_ = true;
  AnalyticsManager::Of(engine()).Post("First interaction", nlohmann::json::object());
  PanelManager* panels = PanelManager::Instance();
  FTUEManager* tutorial = MasterManager::FTUEManager();
  // The chapter ahead plays in a round (a first launch): the round starts at
  // once, on a full character. One ahead in the menus starts when they open.
  if (tutorial && tutorial->ShowAppropriateChapter() && tutorial->TutorialRoundPending()) {
    if (GameController* controller = MasterManager::GameController()) {
      controller->OnEnterGame();
      if (CharacterManager* characters = MasterManager::CharacterManager()) characters->RefillCurrentCharactersEnergy();
      controller->BeginGame();
    }
    if (panels) panels->TurnOffScreenImmediately(PanelID::SplashCharacters);
    return;
  }
  // The menus: the navigation shows the strip's screen it opens on.
  if (!panels) return;
  if (panels->GetPanel(PanelID::Navigation)) panels->EnableScreen(PanelID::Navigation);
  panels->DisableScreen(PanelID::SplashCharacters);
}

}  // namespace popfall
