// A button that plays a rewarded video. Its screen says what a video watched
// to its end grants (OnAdComplete: run once, only then) and what happens when
// it was not (skipped, failed, silent: OnAdFailed, after the error popup).
#pragma once

#include <functional>
#include <string_view>

#include "engine/scene/component.h"

namespace popfall {

class AdButton : public engine::Component {
 public:
  std::function<void()> OnAdComplete;
  std::function<void()> OnAdFailed;
  // Asked before a tap plays a video; false keeps it from playing (the screen
  // answers the tap itself: a limit reached for today).
  std::function<bool()> MayPlay;

  // Whether a video can be asked for now: the video service is there and no video plays.
  static bool VideoAvailable();

  void Awake() override;
  // Asks for a pre-roll video; false (nothing happens) when none can play now.
  bool PlayAd();
  // The same for a control that is not an AdButton (a popup's button): `who` names it in the log.
  static bool PlayVideo(std::string_view who, std::function<void()> complete, std::function<void()> failed);
};

}  // namespace popfall
