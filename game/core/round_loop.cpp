// The stand-in round loop.
#include "game/core/round_loop.h"

#include "engine/engine.h"
#include "engine/input/input.h"
#include "engine/scene/game_object.h"
#include "game/core/game_controller.h"
#include "game/core/game_notifiers.h"
#include "game/core/master_manager.h"
#include "game/playfield/mesh_manager.h"

namespace popfall {

void RoundLoop::Start() {
  GameController* controller = MasterManager::GameController();
  if (!controller) return;
  controller->onLoadingFinished = [this] { StartRound(); };
  controller->onBeginEOR = [this] { StartSequence(QuitAfterEORScreen(), "QuitAfterEORScreen"); };
  if (controller->loadingDone) StartRound();
}

void RoundLoop::OnDestroy() {
  GameController* controller = MasterManager::GameController();
  if (!controller) return;
  controller->onLoadingFinished = nullptr;
  controller->onBeginEOR = nullptr;
}

void RoundLoop::StartRound() {
  GameController* controller = MasterManager::GameController();
  if (!controller) return;
  controller->OnEnterGame();
  controller->BeginGame();
}

engine::Sequence RoundLoop::QuitAfterEORScreen() {
  co_await engine::WaitRealSeconds(eorScreenSeconds);
  GameController* controller = MasterManager::GameController();
  MeshManager* mesh = MasterManager::MeshManager();
  if (!controller) co_return;
  controller->OnQuit(mesh && mesh->isChallengeMode);
  StartRound();
}

void RoundLoop::Update() {
  if (!::engine::Input::Of(engine()).BackPressed()) return;
  GameController* controller = MasterManager::GameController();
  if (!controller) return;
  // The pause panel's resume button and the in-round pause button, as the panels will wire them.
  PauseNotifier* notifier = gameObject().GetComponent<PauseNotifier>();
  if (!notifier) return;
  if (controller->isPaused)
    notifier->ResumeGame();
  else
    notifier->PauseGame();
}

}  // namespace popfall
