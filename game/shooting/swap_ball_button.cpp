// Turning a tap on the next box, or a key, into the shooter's swap.
#include "game/shooting/swap_ball_button.h"

#include "engine/core/log.h"
#include "engine/engine.h"
#include "engine/input/input.h"
#include "engine/scene/game_object.h"
#include "game/core/game_event.h"
#include "game/core/master_manager.h"
#include "game/shooting/mainscript.h"

namespace popfall {

void SwapBallButton::Awake() {
  if (gameObject().name() != "Change") gameObject().SetActive(false);
}

bool SwapBallButton::TappedOnBox() const {
  const engine::Input& input = engine::Input::Of(engine());
  if (!input.PointerBegan()) return false;
  const engine::Vec2 at = input.PointerWorldPosition();
  if (engine::Vec2::Distance(at, transform().Position()) > TOUCH_RADIUS) return false;
  // A control drawn over the box takes the tap.
  if (input.IsPointerOverUI()) {
    engine::Log::Debug("tapped on the interface over the swap box");
    return false;
  }
  return true;
}

void SwapBallButton::Update() {
  if (GameEvent::CurrentState() != GameState::Playing) return;
  const engine::Input& input = engine::Input::Of(engine());
  const bool key = input.GetKeyDown(engine::Key::Down) || input.GetKeyDown(engine::Key::SecondaryButton);
  if (!key && !TappedOnBox()) return;
  if (Mainscript* shooter = MasterManager::MainScript()) shooter->SwapBall();
}

}  // namespace popfall
