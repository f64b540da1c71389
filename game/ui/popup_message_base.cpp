// The popup queue and its answers.
#include "game/ui/popup_message_base.h"

#include "engine/core/log.h"

namespace popfall {

void PopupMessageBase::PopupOrQueue(PopupInfo info) {
  Report("queued", info.popupId, -1);
  PopupQueue.push_back(std::move(info));
  if (current_) return;
  ShowNext();
}

void PopupMessageBase::PopupOrQueue(PopupIDs popupId) {
  PopupInfo info;
  info.popupId = popupId;
  PopupOrQueue(std::move(info));
}

bool PopupMessageBase::ShowNext() {
  while (!PopupQueue.empty()) {
    PopupInfo info = std::move(PopupQueue.front());
    PopupQueue.pop_front();
    if (!ShowContainer(info)) {
      // A request no layout can show would leave an empty modal over the game:
      // it is answered "no" instead, so a caller waiting on it goes on.
      engine::Log::Error("Popup '" + ToString(info.popupId) + "' has no layout in the Popups panel; the request is cancelled");
      Report("dropped", info.popupId, -1);
      if (info.cancelCallback) info.cancelCallback();
      continue;
    }
    // Each request carries exactly its own actions: none of an earlier one survive.
    ConfirmCallback = info.confirmCallback;
    CancelCallback = info.cancelCallback;
    EventConfirm = info.eventConfirm;
    EventCancel = info.eventCancel;
    current_ = std::move(info);
    Show();
    Report("shown", current_->popupId, -1);
    return true;
  }
  return false;
}

void PopupMessageBase::PopupConfirmed(int index) {
  if (!current_) return;
  if (index < 0 || current_->ConfirmDisabled(static_cast<std::size_t>(index))) return;
  PopupAction action;
  if (static_cast<std::size_t>(index) < ConfirmCallback.size()) action = std::move(ConfirmCallback[static_cast<std::size_t>(index)]);
  PopupAction event = std::move(EventConfirm);
  Report("confirmed", current_->popupId, index);
  // The request stays current while its actions run, so a popup they ask for queues behind it.
  if (action) action();
  if (event) event();
  Answered();
}

void PopupMessageBase::PopupCancelled() {
  if (!current_) return;
  PopupAction action = std::move(CancelCallback);
  PopupAction event = std::move(EventCancel);
  Report("cancelled", current_->popupId, -1);
  if (action) action();
  if (event) event();
  Answered();
}

void PopupMessageBase::Answered() {
  ConfirmCallback.clear();
  CancelCallback = nullptr;
  EventConfirm = nullptr;
  EventCancel = nullptr;
  current_.reset();
  if (!ShowNext()) Hide();
}

}  // namespace popfall
