// Pause screen buttons.
#include "game/ui/ui_pause.h"

#include "engine/audio/audio_system.h"
#include "engine/engine.h"
#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "game/core/game_controller.h"
#include "game/core/game_event.h"
#include "game/core/game_notifiers.h"
#include "game/core/master_manager.h"
#include "game/playfield/mesh_manager.h"
#include "game/ui/back_button.h"
#include "game/ui/layout_builder.h"
#include "game/ui/panel_manager.h"
#include "game/ui/widget_access.h"

namespace popfall {

namespace {

// Connects the pause screen's buttons to the round and muffles the music while the screen is
// enabled. Bind attaches the clicks, and OnEnable decides at each showing which optional buttons
// appear. Resuming goes through PauseNotifier, restarting through GameController, and quitting
// through GameController and then GameEvent.
bool ChallengeRound() {
  MeshManager* mesh = MasterManager::MeshManager();
  // Without a MeshManager the round counts as no challenge, which hides the restart button.
  return mesh && mesh->isChallengeMode;
}

}  // namespace

void UIPause::Bind(const BuiltPanel& built) {
  resumeButton = built.Ref("resumeButton");
  restartButton = built.Ref("restartButton");
  settingsButton = built.Ref("settingsButton");
  quitButton = built.Ref("quitButton");
  OnClick(resumeButton, [this] { ResumeGame(); });
  OnClick(restartButton, [this] { RestartGame(); });
  OnClick(settingsButton, [this] { OpenSettings(); });
  OnClick(quitButton, [this] { QuitGameMode(); });
  // The back key resumes, as the on-screen resume button does.
  if (resumeButton) resumeButton->AddComponent<AndroidBackButtonSubscriber>();
}

void UIPause::OnEnable() {
  engine::AudioSystem::Of(engine()).SetCategoryParameter("Music", "LPFcutoff", filterMin);
  // Restart is a challenge-round choice; the settings shortcut needs a settings screen to open.
  if (restartButton) restartButton->SetActive(ChallengeRound());
  PanelManager* panels = PanelManager::Instance();
  // Checked at each showing, so a settings panel added after Bind still brings the button up.
  if (settingsButton) settingsButton->SetActive(panels && panels->GetPanel(PanelID::Settings));
}

// Lifts the cutoff from 2500 to 22000 whichever way the screen gets disabled, so no button handler
// has to restore the music.
void UIPause::OnDisable() { engine::AudioSystem::Of(engine()).SetCategoryParameter("Music", "LPFcutoff", filterMax); }

void UIPause::ResumeGame() {
  PauseNotifier::ResumeRound();
}

// The resume call comes before the forced end, and each is skipped on its own if its object is
// missing. Being static, it needs no pause screen instance.
void UIPause::QuitRound() {
  if (GameController* controller = MasterManager::GameController()) controller->OnResume();
  if (GameEvent* hub = GameEvent::Instance()) hub->ForceQuit();
}

void UIPause::RestartGame() {
  if (GameController* controller = MasterManager::GameController()) controller->OnResetGame();
}

void UIPause::OpenSettings() {
  // Enables settings without switching away, so this call does not ask for the pause screen to
  // close.
  if (PanelManager* panels = PanelManager::Instance()) panels->EnableScreen(PanelID::Settings);
}

}  // namespace popfall
