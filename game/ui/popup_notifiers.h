// Layout-side ways to open a popup: a bare request for one popup id, or a
// request filled in the layout.
#pragma once

#include "engine/scene/component.h"
#include "game/ui/popup_message_base.h"

namespace popfall {

class PopupWindowNotifier : public engine::Component {
 public:
  PopupIDs popupID = PopupIDs::Default;
  void ShowPopup();
};

class PopupWindowNotifierWithPopulate : public engine::Component {
 public:
  PopupInfo popupInfo;
  // Queues a copy of the request; on a platform with its own message text (Android) that text replaces the message.
  void ShowPopup();
};

}  // namespace popfall
