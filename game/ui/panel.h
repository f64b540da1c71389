// One screen or overlay: its identity, the panels that come and go with it, and
// its "On"/"OnIdle"/"Off"/"OffIdle" transitions played on real time.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/component.h"
#include "game/core/ui_types.h"

namespace engine {
class Animator;
class CanvasGroup;
class GameObject;
}  // namespace engine

namespace popfall {

class Panel;
using TransitionCompleteCallback = std::function<void(Panel&, std::string_view transitionName)>;

class Panel : public engine::Component {
 public:
  static constexpr std::string_view onTransitionName = "On";
  static constexpr std::string_view onIdleTransitionName = "OnIdle";
  static constexpr std::string_view offTransitionName = "Off";
  static constexpr std::string_view offIdleTransitionName = "OffIdle";
  // The state an animator starts in; its end hides a panel no code has touched.
  static constexpr std::string_view startupStateName = "Startup";

  PanelID id = PanelID::HUD;
  bool addToNavigationHistory = true;
  // Whether the shown panel takes the pointer (modals); overlays such as the HUD let it through.
  bool blocksInput = true;
  std::vector<engine::GameObject*> enableObjectsOnEnable;
  std::vector<PanelID> otherPanelsToShow;
  std::vector<PanelID> otherPanelsToNotShow;
  std::vector<PanelID> otherPanelsToDisableWithThis;
  std::vector<std::function<void()>> onPanelEnabled;
  std::vector<std::function<void()>> onPanelDisabled;
  std::function<void()> disableCallback;
  engine::Animator* anim = nullptr;
  engine::CanvasGroup* canvasGroup = nullptr;
  bool transitioning = false;
  bool startupComplete = false;
  std::string transitionID;
  TransitionCompleteCallback transitionCompleteCallback;

  // Fails (DataError) with "Could not find Animator component on '<name>'" or
  // "Could not find Canvas Group component on '<name>'".
  void Init();
  void Transition(std::string_view transitionName);
  void RefreshAnimator();
  void PerformDefaultOnTransition() { Transition(onTransitionName); }
  void PerformDefaultOffTransition() { Transition(offTransitionName); }
  void NavigateBack();
  void ReturnToScreen(PanelID panelID);
  void SetTransitionCompleteCallback(TransitionCompleteCallback callback) {
    transitionCompleteCallback = std::move(callback);
  }

  // The ends of the clips.
  void OnStartupComplete();
  void TransitionComplete();
  void DisablePanel();

  // Playing "Off" or "OffIdle": still on screen, but no longer taking taps.
  bool Leaving() const;

  void OnEnable() override;
  void OnDisable() override;

 private:
  void HideGroup();
  void ShowGroup();
  void ListenToClipEnds();
  bool listening_ = false;
};

}  // namespace popfall
