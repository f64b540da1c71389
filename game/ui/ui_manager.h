// The screen registry: reaches the screen controllers by name.
#pragma once

#include "engine/scene/component.h"

namespace popfall {

class UIHUD;
class UICharacterDetailsPanel;
class UIEOR;
class UIReward;
class UIGameOverlay;
class UIProximityWarning;
class UIPanicWarning;
class UILoading;
class UINavigation;
class UIMainNav;
class ScreenScroller;
class UIChallengeSelect;
class UIChallengePopup;

// The controllers are set as their panels are built from the layouts. Screens
// not built yet (main menu, characters, currency, challenge select and popup,
// character details) have no entry here; their call sites in the round
// lifecycle say which call waits for them. The popup window is PopupWindowUI::Instance().
class UIManager : public engine::Component {
 public:
  UIHUD* uiHUD = nullptr;
  UICharacterDetailsPanel* uiCharacterDetails = nullptr;
  UIEOR* uiEOR = nullptr;
  UIReward* uiReward = nullptr;
  UIGameOverlay* uiGameOverlay = nullptr;
  UIProximityWarning* uiProximityWarning = nullptr;
  UIPanicWarning* uiPanicWarning = nullptr;
  UILoading* uiLoading = nullptr;
  UINavigation* uiNavigation = nullptr;
  // The navigation bar and the screen strip: one each per scene, reached here.
  UIMainNav* uiMainNav = nullptr;
  ScreenScroller* screenScroller = nullptr;
  UIChallengeSelect* uiChallengeSelect = nullptr;
  UIChallengePopup* uiChallengePopup = nullptr;

  static UIManager* Instance() { return instance_; }
  // Each controller by its screen's name (a C++ class cannot have a member named
  // after a class it already uses, so the "UI" prefix is dropped here).
  static void ResetForTests() { instance_ = nullptr; }

  static UIHUD* HUD() { return instance_ ? instance_->uiHUD : nullptr; }
  static UICharacterDetailsPanel* CharacterDetails() { return instance_ ? instance_->uiCharacterDetails : nullptr; }
  static UIEOR* EOR() { return instance_ ? instance_->uiEOR : nullptr; }
  static UIReward* Reward() { return instance_ ? instance_->uiReward : nullptr; }
  static UIGameOverlay* GameOverlay() { return instance_ ? instance_->uiGameOverlay : nullptr; }
  static UIProximityWarning* ProximityWarning() { return instance_ ? instance_->uiProximityWarning : nullptr; }
  static UIPanicWarning* PanicWarning() { return instance_ ? instance_->uiPanicWarning : nullptr; }
  static UILoading* Loading() { return instance_ ? instance_->uiLoading : nullptr; }
  static UINavigation* Navigation() { return instance_ ? instance_->uiNavigation : nullptr; }
  static UIMainNav* MainNav() { return instance_ ? instance_->uiMainNav : nullptr; }
  static ScreenScroller* Scroller() { return instance_ ? instance_->screenScroller : nullptr; }
  static UIChallengeSelect* ChallengeSelect() { return instance_ ? instance_->uiChallengeSelect : nullptr; }
  static UIChallengePopup* ChallengePopup() { return instance_ ? instance_->uiChallengePopup : nullptr; }

  // A second manager is ignored without a message.
  void Awake() override {
    if (!instance_) instance_ = this;
  }
  void OnDestroy() override {
    if (instance_ == this) instance_ = nullptr;
  }

 private:
  static inline UIManager* instance_ = nullptr;
};

}  // namespace popfall
