// A tutorial screen shown and hidden.
#include "game/ui/ui_ftue_screen.h"

#include "engine/engine.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "engine/ui/rect_transform.h"
#include "game/core/extensions.h"
#include "game/core/master_manager.h"
#include "game/presentation/sound_manager.h"
#include "game/core/loc_ids.h"
#include "game/services/analytics_manager.h"
#include "game/ui/ftue_buttons.h"
#include "game/ui/ftue_highlight.h"
#include "game/ui/ftue_manager.h"
#include "game/ui/highlight_bubbles_of_type.h"
#include "game/ui/panel_manager.h"
#include "game/ui/popup_window_ui.h"
#include "game/ui/ui_ftue.h"

namespace popfall {

namespace {

// A name that matches no LocIDs value becomes None instead of failing.
LocIDs LocOf(const std::string& id) { return Extensions::TryParseEnum<LocIDs>(id).value_or(LocIDs::None); }

PopupMessageBase* Popups() { return PanelManager::Instance() ? PanelManager::Instance()->world().FindComponent<PopupWindowUI>(true) : nullptr; }

// Compares the same three values OnEnable builds the popup from, through the same LocOf. Two
// screens that share all three would each take the other's popup for their own.
bool IsThisScreensPopup(const UI_FTUEScreen& screen, const PopupInfo& info) {
  return info.popupId == screen.popupID && info.titleLabelsID == LocOf(screen.popupTitle) &&
         info.messageLabelsID == LocOf(screen.popupMessage);
}

}  // namespace

// Can run many times for one screen. Highlight and arrow are kept as handles and looked up in the
// world, so a live one is reused and a destroyed one is made again. The card, the event and the
// analytics post follow on every enable.
void UI_FTUEScreen::OnEnable() {
  // With nothing to point at, a darkened screen is modal: only its card answers.
  if (btnToFocusOn == FTUEButtons::None && HighlightLookFor(highlightType).shade &&
      (myHighlight.IsNull() || !world().Get(myHighlight))) {
    engine::GameObject* highlight = SpawnHighlight(gameObject(), nullptr, highlightType);
    highlight->GetComponent<UI_FTUEHighlight>()->look.blockers = true;
    myHighlight = highlight->handle();
  }
  if (btnToFocusOn != FTUEButtons::None && manager) {
    // A button missing from the map gets neither highlight nor arrow, but the rest of the screen
    // still shows.
    auto it = manager->ftueButtonMap.find(btnToFocusOn);
    UI_FTUEButton* button = it == manager->ftueButtonMap.end() ? nullptr : it->second;
    if (button) {
      if (myHighlight.IsNull() || !world().Get(myHighlight))
        myHighlight = SpawnHighlight(gameObject(), button, highlightType)->handle();
      // SpawnArrow may return null; the handle then stays as it was and the next enable tries
      // again.
      if (myArrow.IsNull() || !world().Get(myArrow))
        if (engine::GameObject* arrow = SpawnArrow(gameObject(), *button, arrowDirection, 0)) myArrow = arrow->handle();
    }
  }
  // Looks for an existing child first, so enabling the screen again does not stack a second set of
  // cut-outs.
  if (highlightBubbles && !gameObject().GetComponentInChildren<HighlightBubblesOfType>()) {
    // Made off, given its kind, then switched on: its cut-outs are made as it is enabled.
    engine::GameObject* bubbles = world().CreateObject("BubbleHighlight", &gameObject());
    bubbles->SetActive(false);
    bubbles->AddComponent<engine::RectTransform>()->Fill();
    bubbles->AddComponent<HighlightBubblesOfType>()->targetBubbles = *highlightBubbles;
    bubbles->SetActive(true);
  }
  if (popupID != PopupIDs::None)
    if (PopupMessageBase* popups = Popups())
      popups->PopupOrQueue(PopupInfo(LocOf(popupTitle), "", LocOf(popupMessage), {LocIDs::None}, popupID));
  // Climbs to the nearest UIFTUE above and stops there, so the screen needs no pointer to its
  // panel. Without such a parent no card is filled in.
  for (engine::GameObject* up = gameObject().transform().Parent(); up; up = up->transform().Parent())
    if (auto* panel = up->GetComponent<UIFTUE>()) {
      panel->ShowCard(*this);
      break;
    }
  if (onEnableEvent) onEnableEvent();
  AnalyticsManager::Of(engine()).Post(screenKey);
}

// Resets the timer so that a screen shown again counts from zero. The event and sound come before
// the popup check because they apply to screens without a popup too.
void UI_FTUEScreen::OnDisable() {
  autoProgressTracker = 0;
  if (onDisableEvent) onDisableEvent();
  if (SoundManager* sound = MasterManager::SoundManager()) sound->PlayEvent("UI_FTUE");
  // Only this screen's own popup goes with it: a purchase or another screen's popup stays.
  if (popupID == PopupIDs::None) return;
  PopupMessageBase* popups = Popups();
  if (!popups) return;
  // Queued copies go first, so none is left waiting when the current popup is answered on the next
  // line.
  std::erase_if(popups->PopupQueue, [&](const PopupInfo& info) { return IsThisScreensPopup(*this, info); });
  if (popups->Current() && IsThisScreensPopup(*this, *popups->Current())) popups->PopupConfirmed(0);
}

// Counts scaled time, unlike the round's tally. At 0.5 seconds a frame, a 3 second screen notifies
// on its sixth frame. The tracker is not reset here, so Timer is sent each frame until this screen
// is no longer current or is disabled.
void UI_FTUEScreen::Update() {
  if (!autoProgress || !manager) return;
  autoProgressTracker += time().deltaTime;
  if (autoProgressTracker >= secondsBeforeAutoProgressing && manager->currentScreen == this)
    manager->Notify(FTUEAction::Timer);
}

}  // namespace popfall
