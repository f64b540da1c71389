// The rewarded-video button.
#include "game/startup/ad_button.h"

#include "engine/core/log.h"
#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "game/core/master_manager.h"
#include "game/startup/free_wheel_controller.h"
#include "game/startup/free_wheel_manager.h"

namespace popfall {

bool AdButton::VideoAvailable() {
  const FreeWheelManager* session = MasterManager::FreeWheelManager();
  const FreeWheelController* controller = FreeWheelController::Instance();
  return session && controller && controller->bridge && !session->SessionActive();
}

void AdButton::Awake() {
  if (auto* button = gameObject().GetComponent<engine::Button>()) button->AddOnClick([this] { PlayAd(); });
}

bool AdButton::PlayAd() {
  FreeWheelManager* session = MasterManager::FreeWheelManager();
  if (!VideoAvailable() || !session) {
    engine::Log::Warning("No video can play now; " + gameObject().name() + " does nothing");
    return false;
  }
  // Copies: the session outlives nothing of this button but what it was given.
  return session->RequestPrerollAd(
      [complete = OnAdComplete] {
        if (complete) complete();
      },
      [failed = OnAdFailed] {
        if (failed) failed();
      });
}

}  // namespace popfall
