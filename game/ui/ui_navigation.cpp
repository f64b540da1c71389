// The navigation panel.
#include "game/ui/ui_navigation.h"

#include "engine/audio/audio_system.h"
#include "engine/core/log.h"
#include "engine/engine.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "game/ui/layout_builder.h"
#include "game/ui/panel.h"
#include "game/ui/panel_manager.h"
#include "game/ui/screen_scroller.h"
#include "game/ui/ui_main_nav.h"
#include "game/ui/ui_manager.h"
#include "game/ui/widget_access.h"

namespace popfall {

// Opens menu screens by whichever route can reach them, and ties the strip and the music filter to
// the navigation's visibility. Bind hooks the panel's enabled and disabled events to UIMainNav and
// ScreenScroller, while OnEnable and OnDisable set the music cutoff. Open tries the strip first,
// then PanelManager, and remembers its target so that the next one can replace it.
void UINavigation::Awake() {
  if (UIManager* ui = world().FindComponent<UIManager>(true); ui && !ui->uiNavigation) ui->uiNavigation = this;
}

void UINavigation::OnDestroy() {
  if (UIManager* ui = UIManager::Instance(); ui && ui->uiNavigation == this) ui->uiNavigation = nullptr;
}

void UINavigation::Bind(const BuiltPanel& built) {
  // The strip's screens come and go with the navigation.
  built.panel->onPanelEnabled.push_back([] {
    // The bar is looked up when the event fires, so one registered after Bind is still found.
    if (UIMainNav* nav = UIManager::MainNav()) nav->OnShown();
  });
  built.panel->onPanelDisabled.push_back([] {
    if (ScreenScroller* strip = UIManager::Scroller()) strip->DisableAllScreens();
  });
}

void UINavigation::OnEnable() { engine::AudioSystem::Of(engine()).SetCategoryParameter("Music", "LPFcutoff", filterMin); }

void UINavigation::OnDisable() { engine::AudioSystem::Of(engine()).SetCategoryParameter("Music", "LPFcutoff", filterMax); }

void UINavigation::Open(PanelID target) {
  PlayUISound("UI_BigPress", true);
  ScreenScroller* strip = UIManager::Scroller();
  UIMainNav* nav = UIManager::MainNav();
  if (strip && strip->Contains(target) && nav) {
    nav->SetCurrentPanel(target);
  } else if (PanelManager* panels = PanelManager::Instance(); panels && panels->GetPanel(target)) {
    // The last screen is swapped out only if it is still enabled; if it has been closed meanwhile,
    // the target is simply enabled.
    if (panels->GetPanel(previousScreen) && panels->IsScreenEnabled(previousScreen))
      panels->SwitchToScreen(previousScreen, target);
    else
      panels->EnableScreen(target);
  } else {
    engine::Log::Warning("No " + ToString(target) + " screen to open");
    // Leaves previousScreen unchanged, since nothing replaced it.
    return;
  }
  previousScreen = target;
}

void UINavigation::LeaderboardsPressed() {
  PlayUISound("UI_BigPress", true);
  engine::Log::Debug("Opening leaderboard");
}

}  // namespace popfall
