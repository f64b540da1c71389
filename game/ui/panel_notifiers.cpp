// Notifier entry points.
#include "game/ui/panel_notifiers.h"

#include "engine/scene/game_object.h"
#include "game/core/data_error.h"
#include "game/core/game_controller.h"
#include "game/core/master_manager.h"
#include "game/playfield/mesh_manager.h"
#include "game/ui/panel.h"
#include "game/ui/panel_manager.h"
#include "game/ui/ui_pause.h"

namespace popfall {

// Lets buttons switch panels or quit without knowing which panel holds them: the owner is found by
// climbing the object tree, and the change goes through PanelManager. PanelSwitchNotifier looks
// its panel up in Awake, PanelNotifier at its first Switch.
Panel& FindParentPanel(engine::GameObject& from) {
  for (engine::GameObject* o = &from; o; o = o->transform().Parent())
    if (Panel* panel = o->GetComponent<Panel>()) return *panel;
  throw DataError("Can't find Panel component anywhere above '" + from.name() + "' in the hierarchy");
}

void PanelNotifier::TransitionAll() {
  PanelManager* manager = PanelManager::Instance();
  if (!manager) return;
  for (PanelID id : panelsToEnable) manager->EnableScreen(id);
  // Runs after the enabling, so an id in both lists ends with its Off transition. A missing panel
  // throws here and the rest of the list is skipped.
  for (PanelID id : panelsToDisable) manager->DisableScreen(id);
}

void PanelNotifier::Switch() {
  if (!parentPanel) parentPanel = &FindParentPanel(gameObject());
  PanelManager* manager = PanelManager::Instance();
  if (!manager) return;
  manager->DisableScreen(parentPanel->id);
  manager->EnableScreen(panelToSwitchTo);
}

void PanelSwitchNotifier::Awake() { PanelToSwitchFrom = FindParentPanel(gameObject()).id; }

void PanelSwitchNotifier::Switch() {
  PanelManager* manager = PanelManager::Instance();
  if (!manager) return;
  manager->DisableScreen(PanelToSwitchFrom);
  manager->EnableScreen(PanelToSwitchTo);
}

void PanelSwitchNotifier::BackButtonPressed(engine::GameObject* panelToDismiss) {
  // Deactivates the object directly, with no transition and no other panel shown.
  if (panelToDismiss) panelToDismiss->SetActive(false);
}

void NavigationNotifier::QuitToMenu() {
  if (GameController::PlayingGame()) {
    UIPause::QuitRound();
    return;
  }
  MeshManager* mesh = MasterManager::MeshManager();
  // Without a mesh manager the quit counts as one outside challenge mode.
  if (GameController* controller = MasterManager::GameController()) controller->OnQuit(mesh && mesh->isChallengeMode);
}

}  // namespace popfall
