// The rewarded-video button.
#include "game/startup/ad_button.h"

#include <string>

#include "engine/core/log.h"
#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "game/core/master_manager.h"
#include "game/startup/free_wheel_controller.h"
#include "game/startup/free_wheel_manager.h"

namespace popfall {

// Starts a rewarded video when the button is clicked, unless MayPlay refuses. The click runs
// PlayAd, which hands both callbacks to PlayVideo; that checks VideoAvailable and passes the
// request to the session. A session manager, a controller with a bridge and no active session are
// all needed.
bool AdButton::VideoAvailable() {
  const FreeWheelManager* session = MasterManager::FreeWheelManager();
  const FreeWheelController* controller = FreeWheelController::Instance();
  return session && controller && controller->bridge && !session->SessionActive();
}

void AdButton::Awake() {
  if (auto* button = gameObject().GetComponent<engine::Button>()) button->AddOnClick([this] {
      if (!MayPlay || MayPlay()) PlayAd();
    });
}

bool AdButton::PlayAd() { return PlayVideo(gameObject().name(), OnAdComplete, OnAdFailed); }

bool AdButton::PlayVideo(std::string_view who, std::function<void()> complete, std::function<void()> failed) {
  FreeWheelManager* session = MasterManager::FreeWheelManager();
  if (!VideoAvailable() || !session) {
    engine::Log::Warning("No video can play now; " + std::string(who) + " does nothing");
    return false;
  }
  // Either callback may be empty, and calling an empty std::function throws, so each is wrapped in
  // a check.
  return session->RequestPrerollAd(
      [complete = std::move(complete)] {
        if (complete) complete();
      },
      [failed = std::move(failed)] {
        if (failed) failed();
      });
}

}  // namespace popfall
