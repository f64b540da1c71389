// The popup presenter's rules: a first-in first-out queue of requests, one
// request on screen at a time, and the confirm and cancel answers. What the
// popup looks like and how it shows is the presenter's (PopupWindowUI).
#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/component.h"
#include "game/core/loc_ids.h"
#include "game/core/ui_types.h"

namespace popfall {

using PopupAction = std::function<void()>;

// One popup request. LocIDs::None keeps the text the layout gives.
struct PopupInfo {
  PopupIDs popupId = PopupIDs::Default;
  LocIDs titleLabelsID = LocIDs::None;
  std::string imageTemplate;  // an image's resource path, shown in the layout's image holder; empty: none
  LocIDs messageLabelsID = LocIDs::None;
  std::vector<std::string> messageSubstrings;
  std::vector<LocIDs> confirmLabelsID{LocIDs::None};
  std::vector<std::string> confirmSubstrings;
  LocIDs cancelLabelsID = LocIDs::None;
  LocIDs messageOverrideAndroid = LocIDs::None;
  PopupAction eventConfirm, eventCancel;
  std::vector<PopupAction> confirmCallback;
  PopupAction cancelCallback;
  // Confirm buttons shown but not pressable (a price the player cannot pay); empty: all pressable.
  std::vector<bool> confirmDisabled;

  PopupInfo() = default;
  PopupInfo(LocIDs title, std::string image, LocIDs message, std::vector<LocIDs> confirmTexts,
            PopupIDs id, std::vector<std::string> messageSubs = {}, std::vector<PopupAction> confirmActions = {},
            std::vector<std::string> confirmSubs = {}, PopupAction cancelAction = {})
      : popupId(id), titleLabelsID(title), imageTemplate(std::move(image)), messageLabelsID(message),
        messageSubstrings(std::move(messageSubs)), confirmLabelsID(std::move(confirmTexts)),
        confirmSubstrings(std::move(confirmSubs)), confirmCallback(std::move(confirmActions)),
        cancelCallback(std::move(cancelAction)) {}

  bool ConfirmDisabled(std::size_t index) const { return index < confirmDisabled.size() && confirmDisabled[index]; }
};

class PopupMessageBase : public engine::Component {
 public:
  static constexpr PanelID PopupPanelId = PanelID::Popups;

  std::deque<PopupInfo> PopupQueue;
  std::vector<PopupAction> ConfirmCallback;
  PopupAction CancelCallback;
  PopupAction EventConfirm, EventCancel;

  // Shows the request now when no popup is on screen, else queues it behind the others.
  void PopupOrQueue(PopupInfo info);
  void PopupOrQueue(PopupIDs popupId);
  // Runs confirm button `index`'s action (when it has one and the button is
  // pressable), then shows the next request or hides. Nothing on screen: nothing happens.
  void PopupConfirmed(int index = 0);
  // Runs the request's cancel action, then shows the next request or hides.
  // Nothing on screen: nothing happens.
  void PopupCancelled();

  // The request on screen, if any.
  const std::optional<PopupInfo>& Current() const { return current_; }

  virtual void Show() = 0;
  virtual void Hide() = 0;
  virtual bool IsShowing() const = 0;
  // Activates the layout for the id and fills it from the request; false when no layout has that id.
  virtual bool ShowContainer(const PopupInfo& info) = 0;

 protected:
  // "queued", "shown", "confirmed", "cancelled", "dropped"; button is the confirm button's index, or -1.
  virtual void Report(std::string_view action, PopupIDs popupId, int button) = 0;

 private:
  bool ShowNext();
  void Answered();
  std::optional<PopupInfo> current_;
};

}  // namespace popfall
