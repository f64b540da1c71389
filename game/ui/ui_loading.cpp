// The loading screen.
#include "game/ui/ui_loading.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/engine.h"
#include "engine/scene/game_object.h"
#include "game/core/game_controller.h"
#include "game/core/master_manager.h"
#include "game/presentation/background_manager.h"
#include "game/services/analytics_manager.h"
#include "game/ui/layout_builder.h"
#include "game/ui/panel_manager.h"
#include "game/ui/ui_bar.h"
#include "game/ui/ui_manager.h"

namespace popfall {

// Shows loading progress on a bar and goes on to the SplashCharacters panel once it is full. Real
// progress comes through SetLoadingProgress and is kept in progress_, from which OnEnable catches
// up if loading ended before the screen appeared. FakeLoadingProgress instead starts a timer that
// Update runs down to the same ToSplash.
void UILoading::Bind(const BuiltPanel& built) { imgLoadingFill = built.RefComponent<UIBar>("imgLoadingFill"); }

void UILoading::Awake() { AnalyticsManager::Of(engine()).Post("App launched", nlohmann::json::object()); }

void UILoading::OnEnable() {
  if (BackgroundManager* backgrounds = MasterManager::BackgroundManager()) backgrounds->SetBackground(BackgroundIDs::Loading);
  // Loading may have finished before this screen came up (the start-up screens took longer).
  if (GameController* controller = MasterManager::GameController(); controller && controller->loadingDone) progress_ = 1;
  if (imgLoadingFill) imgLoadingFill->SetValue(progress_, true);
  // The hand-over waits for the end of the frame: this runs inside the panel's own "On".
  if (progress_ >= 1)
    if (PanelManager* panels = PanelManager::Instance())
      panels->CallOnNextFrame([] {
        if (UILoading* loading = UIManager::Loading()) loading->ToSplash();
        // An instant hide: no "Off" clip over a screen that was never seen.
        if (PanelManager* p = PanelManager::Instance()) p->DisableScreenInstant(PanelID::Loading);
      });
}

void UILoading::SetLoadingProgress(float progress) {
  progress_ = std::clamp(progress, 0.0f, 1.0f);
  if (imgLoadingFill) imgLoadingFill->SetValue(progress_);
  PanelManager* panels = PanelManager::Instance();
  // Only a panel that is up and not yet leaving hands over, so a repeated 1.0 does not switch
  // twice; one that is not up yet leaves it to OnEnable.
  if (progress_ >= 1 && panels && panels->IsScreenEnabled(PanelID::Loading) && !panels->IsLeaving(PanelID::Loading))
    ToSplash();
}

void UILoading::FakeLoadingProgress(float duration) {
  fakeLoadingDuration = duration;
  fakeTimer_ = 0;
}

void UILoading::Update() {
  // A negative timer means that no fake run is going.
  if (fakeTimer_ < 0) return;
  fakeTimer_ += time().unscaledDeltaTime;
  // The floor avoids dividing by a zero duration.
  const float duration = std::max(fakeLoadingDuration, 1e-3f);
  if (imgLoadingFill) imgLoadingFill->SetValue(std::min(1.0f, fakeTimer_ / duration));
  if (fakeTimer_ < duration) return;
  // Ends the run before the switch, so later frames do not call ToSplash again.
  fakeTimer_ = -1;
  ToSplash();
}

void UILoading::ToSplash() {
  PanelManager* panels = PanelManager::Instance();
  if (!panels) return;
  // Without a panel to go to, the loading screen stays up rather than giving way to nothing.
  if (!panels->GetPanel(PanelID::SplashCharacters)) {
    engine::Log::Error("Loading is done, but there is no SplashCharacters panel to go on to");
    return;
  }
  panels->SwitchToScreen(PanelID::Loading, PanelID::SplashCharacters);
}

}  // namespace popfall
