// Shooter core: round start on activation.
#include "game/shooting/mainscript.h"

#include "engine/scene/game_object.h"
#include "game/core/game_controller.h"
#include "game/core/master_manager.h"

namespace popfall {

void Mainscript::OnEnable() {
  abilityCharge = 0;
  SetLowerBorderActive(true);
  if (GameController* controller = MasterManager::GameController()) controller->OnStartGame();
}

void Mainscript::SetLowerBorderActive(bool active) {
  if (lowerBorder) lowerBorder->SetActive(active);
}

}  // namespace popfall
