// Panel transitions: the lists that run with them and the clip ends that finish them.
#include "game/ui/panel.h"

#include "engine/anim/animator.h"
#include "engine/core/trace.h"
#include "engine/engine.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas_group.h"
#include "game/core/data_error.h"
#include "game/ui/panel_manager.h"

namespace popfall {

void Panel::RefreshAnimator() {
  if (!anim) anim = gameObject().GetComponent<engine::Animator>();
  if (!anim) throw DataError("Could not find Animator component on '" + gameObject().name() + "'");
  ListenToClipEnds();
}

void Panel::ListenToClipEnds() {
  if (listening_ || !anim) return;
  listening_ = true;
  anim->OnStateFinished([this](std::string_view state) {
    if (state == startupStateName) OnStartupComplete();
    else if (state == onTransitionName || state == onIdleTransitionName) TransitionComplete();
    else if (state == offTransitionName || state == offIdleTransitionName) DisablePanel();
  });
}

void Panel::Init() {
  RefreshAnimator();
  // Panel clips run on real time: a paused round must never freeze a menu.
  anim->updateMode = engine::AnimatorUpdateMode::Unscaled;
  startupComplete = false;
  if (!canvasGroup) canvasGroup = gameObject().GetComponent<engine::CanvasGroup>();
  if (!canvasGroup) throw DataError("Could not find Canvas Group component on '" + gameObject().name() + "'");
  HideGroup();
  transitioning = false;
}

void Panel::HideGroup() {
  if (!canvasGroup) canvasGroup = gameObject().GetComponent<engine::CanvasGroup>();
  if (!canvasGroup) return;
  canvasGroup->alpha = 0;
  canvasGroup->interactable = false;
  canvasGroup->blocksRaycasts = false;
}

void Panel::ShowGroup() {
  if (!canvasGroup) return;
  canvasGroup->alpha = 1;
  canvasGroup->interactable = true;
  // A modal panel takes every tap (its root's clear image); any other takes
  // the taps on its controls alone (the builder leaves only those hit-testable).
  canvasGroup->blocksRaycasts = true;
}

void Panel::Transition(std::string_view transitionName) {
  RefreshAnimator();
  startupComplete = true;
  PanelManager* manager = PanelManager::Instance();
  // Both ways out hide: an instant hide ("OffIdle") that first showed the panel,
  // pushed it on the history and ran its show lists would bring back what it hides.
  const bool hiding = transitionName == offTransitionName || transitionName == offIdleTransitionName;
  if (!hiding) {
    if (!gameObject().activeSelf()) gameObject().SetActive(true);
    if (addToNavigationHistory && manager) manager->AddScreenToNavHistory(id);
    for (PanelID other : otherPanelsToShow)
      if (manager && !manager->IsScreenEnabled(other)) manager->EnableCompanion(other);
    for (PanelID other : otherPanelsToNotShow)
      if (manager) manager->DisableScreen(other);
    for (auto& handler : onPanelEnabled) handler();
    ShowGroup();
  } else {
    for (PanelID other : otherPanelsToDisableWithThis)
      if (manager) manager->DisableScreen(other);
    for (auto& handler : onPanelDisabled) handler();
    // A leaving screen takes no more taps, but still keeps them off what lies below.
    if (canvasGroup) canvasGroup->interactable = false;
  }
  // An inactive panel told to hide runs its lists and event but plays nothing.
  if (!gameObject().activeSelf()) return;
  if (transitionName == onTransitionName || transitionName == onIdleTransitionName)
    engine().trace().Emit("panel", {{"id", ToString(id)}, {"action", "show"}});
  anim->Play(transitionName);
  transitioning = true;
  transitionID = std::string(transitionName);
}

bool Panel::Leaving() const {
  return gameObject().activeSelf() && (transitionID == offTransitionName || transitionID == offIdleTransitionName) &&
         transitioning;
}

void Panel::NavigateBack() {
  if (PanelManager* manager = PanelManager::Instance()) manager->NavigateBack();
}

void Panel::ReturnToScreen(PanelID panelID) {
  if (PanelManager* manager = PanelManager::Instance()) manager->ReturnToScreen(panelID);
}

void Panel::OnStartupComplete() {
  if (startupComplete) return;
  startupComplete = true;
  transitioning = false;
  HideGroup();
  gameObject().SetActive(false);
}

void Panel::TransitionComplete() { transitioning = false; }

void Panel::DisablePanel() {
  HideGroup();
  transitioning = false;
  gameObject().SetActive(false);
}

void Panel::OnEnable() {
  for (engine::GameObject* object : enableObjectsOnEnable)
    if (object) object->SetActive(true);
}

void Panel::OnDisable() {
  transitioning = false;
  if (disableCallback)
    if (PanelManager* manager = PanelManager::Instance()) manager->CallOnNextFrame(disableCallback);
  engine().trace().Emit("panel", {{"id", ToString(id)}, {"action", "hide"}});
}

}  // namespace popfall
