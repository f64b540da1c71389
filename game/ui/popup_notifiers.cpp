// Popup notifiers.
#include "game/ui/popup_notifiers.h"

#include "engine/core/log.h"
#include "game/ui/popup_window_ui.h"

namespace popfall {

namespace {

// Hands a layout's popup request to the current PopupWindowUI, which shows or queues it. Both
// ShowPopup methods look the presenter up on each call; with none bound, an error is logged and
// the request is dropped.
PopupMessageBase* Presenter() {
  PopupWindowUI* presenter = PopupWindowUI::Instance();
  if (!presenter) engine::Log::Error("A popup was asked for before the Popups panel was built; nothing is shown");
  return presenter;
}

// Desktop builds have no platform message to swap in.
constexpr bool ANDROID_MESSAGES = false;

}  // namespace

void PopupWindowNotifier::ShowPopup() {
  if (PopupMessageBase* presenter = Presenter()) presenter->PopupOrQueue(popupID);
}

void PopupWindowNotifierWithPopulate::ShowPopup() {
  PopupMessageBase* presenter = Presenter();
  if (!presenter) return;
  // The copy leaves popupInfo intact, so the same notifier can ask again.
  PopupInfo info = popupInfo;
  if (ANDROID_MESSAGES && info.messageOverrideAndroid != LocIDs::None) info.messageLabelsID = info.messageOverrideAndroid;
  presenter->PopupOrQueue(std::move(info));
}

}  // namespace popfall
