// One tutorial screen: an object under the FTUE panel whose key is its name.
// Shown, it points at its control (highlight and arrow), opens its popup and
// puts its texts on the panel's card; it completes when the player does what
// it asks, or by itself after its seconds.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/scene/component.h"
#include "engine/scene/handle.h"
#include "game/core/ball_types.h"
#include "game/core/ui_types.h"
#include "game/ui/ftue_types.h"

namespace popfall {

class FTUEManager;

class UI_FTUEScreen : public engine::Component {
 public:
  std::string screenKey;
  bool isLastFTUEScreen = false;
  FTUEBookmarkTriggerType bookmarkTriggerType = FTUEBookmarkTriggerType::None;
  bool bookmarkStart = false;
  bool bookmarkEnd = false;
  UI_FTUEScreen* screenToShowOnComplete = nullptr;
  bool autoProgress = false;
  float secondsBeforeAutoProgressing = 0;
  bool disableMapControls = false;
  FTUEButtons btnToFocusOn = FTUEButtons::None;
  FTUEHighlightType highlightType = FTUEHighlightType::Darkonator;
  FTUEArrowTypes arrowDirection = FTUEArrowTypes::None;
  PopupIDs popupID = PopupIDs::None;
  std::string popupTitle, popupMessage;
  std::function<void()> onEnableEvent, onDisableEvent;
  float autoProgressTracker = 0;
  int index = 0;
  engine::ObjectHandle myHighlight, myArrow;

  // What completes it, its chapter, and its card.
  FTUEAction completeOn = FTUEAction::Tap;
  std::string chapterName;
  FTUEPlace plays = FTUEPlace::Anywhere;
  FTUEShowAction onShow = FTUEShowAction::None;
  FTUESkipCondition skipWhen = FTUESkipCondition::None;
  // Every bubble of this kind on screen gets a cut-out while the screen shows.
  std::optional<BallColors> highlightBubbles;
  std::string title, text, image;
  FTUECardPlace card = FTUECardPlace::Middle;
  // The popup request this screen queued, while it may still be showing.
  int popupRequest = 0;

  FTUEManager* manager = nullptr;

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
};

}  // namespace popfall
