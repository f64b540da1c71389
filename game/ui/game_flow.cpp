// Into and out of rounds: through the screens, or straight in with --play.
#include "game/ui/game_flow.h"

#include "engine/core/log.h"
#include "engine/engine.h"
#include "engine/scene/game_object.h"
#include "game/core/game_controller.h"
#include "game/core/master_manager.h"
#include "game/playfield/kit_manager.h"
#include "game/playfield/mesh_manager.h"
#include "game/progression/character_manager.h"
#include "game/ui/panel_manager.h"

namespace popfall {

void LeaveMenusForRound() {
  PanelManager* panels = PanelManager::Instance();
  if (!panels) return;
  for (PanelID id : {PanelID::Navigation, PanelID::Currency})
    if (panels->IsScreenEnabled(id) && !panels->IsLeaving(id)) panels->DisableScreen(id);
}

bool GameFlow::PlayAtOnce() const { return engine().Service<LaunchSettings>().playAtOnce; }

void GameFlow::Start() {
  GameController* controller = MasterManager::GameController();
  if (!controller) return;
  // Without end-of-round screens (no layouts) the round quits after a wait; with them, after their last step.
  controller->onBeginEOR = [this] { StartSequence(QuitAfterEORScreen(), "QuitAfterEORScreen"); };
  if (!PlayAtOnce()) {
    // The loading screen moves on to the splash by itself; the menus take it from there.
    if (PanelManager* panels = PanelManager::Instance(); panels && panels->GetPanel(PanelID::Loading))
      panels->EnableScreen(PanelID::Loading);
    else
      engine::Log::Error("No Loading panel: the game cannot reach its menus");
    return;
  }
  engine::Log::Info("--play: straight into a round at the end of loading, and into the next after each round");
  controller->onLoadingFinished = [this] { StartRound(); };
  controller->onEORFinished = [this] { StartRound(); };
  // Rewards earned but never claimed (a round cut short after its win) are handed out first.
  if (KitManager* kits = MasterManager::KitManager()) kits->ReceiveUnclaimedRewards();
  if (controller->loadingDone) StartRound();
}

void GameFlow::OnDestroy() {
  GameController* controller = MasterManager::GameController();
  if (!controller) return;
  controller->onLoadingFinished = nullptr;
  controller->onBeginEOR = nullptr;
  controller->onEORFinished = nullptr;
}

void GameFlow::StartRound() {
  GameController* controller = MasterManager::GameController();
  if (!controller) return;
  controller->OnEnterGame();
  CharacterManager* characters = MasterManager::CharacterManager();
  if (characters && !characters->CanStartRound()) {
    characters->ShowEnergyPurchasePopup();
    if (!FindEnergy(*characters)) {
      StartSequence(WaitForEnergy(), "WaitForEnergy");
      return;
    }
  }
  // As the endless start button does: a clock overdue since an old refill restarts with the round.
  if (characters) characters->UpdateCurrentCharacterPlayingTimeLeft();
  LeaveMenusForRound();
  SelectForcedChallenge();
  controller->BeginGame();
}

// `--challenge ID`: every round plays that level.
void GameFlow::SelectForcedChallenge() {
  const auto& forced = KitManager::ForcedChallenge(engine());
  KitManager* kits = MasterManager::KitManager();
  MeshManager* mesh = MasterManager::MeshManager();
  if (!forced || !kits || !mesh) return;
  kits->SetChallangeChapter(forced->first);
  kits->SetChallangeIndex(forced->second);
  mesh->EnableChallengeMode();
}

// Rounds back to back have no screen to answer the out-of-energy offer on: the
// next unlocked character with energy plays, else the refill is bought when
// the tokens allow.
bool GameFlow::FindEnergy(CharacterManager& characters) {
  if (characters.RotateToCharacterWithEnergy() != Characters::NONE) return true;
  const auto& offer = characters.PendingEnergyOffer();
  return offer && offer->affordable && characters.BuyEnergyRefill();
}

// Nobody has energy and the refill is out of reach: the recharge clock
// (stepped by the character manager) brings a unit back in time.
engine::Sequence GameFlow::WaitForEnergy() {
  CharacterManager* characters = MasterManager::CharacterManager();
  while (characters && !characters->CanStartRound() && !FindEnergy(*characters)) {
    co_await engine::WaitRealSeconds(1);
    characters = MasterManager::CharacterManager();
  }
  StartRound();
}

engine::Sequence GameFlow::QuitAfterEORScreen() {
  co_await engine::WaitRealSeconds(eorScreenSeconds);
  GameController* controller = MasterManager::GameController();
  MeshManager* mesh = MasterManager::MeshManager();
  if (!controller) co_return;
  if (KitManager* kits = MasterManager::KitManager(); kits && mesh && mesh->isChallengeMode) kits->ReceiveUnclaimedRewards();
  controller->OnQuit(mesh && mesh->isChallengeMode);
  if (controller->onEORFinished) controller->onEORFinished();
}

}  // namespace popfall
