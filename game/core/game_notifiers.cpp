// Notifier entry points forwarding to the round controller.
#include "game/core/game_notifiers.h"

#include "game/core/game_controller.h"
#include "game/core/master_manager.h"
#include "game/playfield/mesh_manager.h"
#include "game/presentation/background_manager.h"

namespace popfall {

// Turns button and animation events into calls on the round's managers. Each entry point looks its
// managers up in the registry when it runs and holds no state, so a manager that is absent is
// skipped while the other still gets its call.
void GameControllerNotifier::StartGame() {
  if (GameController* controller = MasterManager::GameController()) controller->ActiveGame(true);
  if (BackgroundManager* backgrounds = MasterManager::BackgroundManager()) backgrounds->ToggleSideBars(true);
}

void GameControllerNotifier::EndGame() {
  if (GameController* controller = MasterManager::GameController()) controller->ActiveGame(false);
  if (BackgroundManager* backgrounds = MasterManager::BackgroundManager()) {
    backgrounds->SetBackground(BackgroundIDs::MainMenu);
    // Undoes the ToggleSideBars(true) of StartGame, so the two entry points have to stay a
    // matching pair.
    backgrounds->ToggleSideBars(false);
  }
}

void PauseNotifier::PauseRound() {
  if (GameController* controller = MasterManager::GameController()) controller->OnPause();
}

void PauseNotifier::ResumeRound() {
  if (GameController* controller = MasterManager::GameController()) controller->OnResume();
  // Comes after OnResume, so the controller has already handled the resume when the grid's start
  // delay is extended.
  if (MeshManager* mesh = MasterManager::MeshManager()) mesh->ResetTimer();
}

}  // namespace popfall
