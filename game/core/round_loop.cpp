// The stand-in round loop.
#include "game/core/round_loop.h"

#include "engine/engine.h"
#include "engine/scene/game_object.h"
#include "game/core/game_controller.h"
#include "game/core/master_manager.h"
#include "game/playfield/kit_manager.h"
#include "game/playfield/mesh_manager.h"
#include "game/progression/character_manager.h"

namespace popfall {

void RoundLoop::Start() {
  GameController* controller = MasterManager::GameController();
  if (!controller) return;
  controller->onLoadingFinished = [this] { StartRound(); };
  // Without end-of-round screens (no layouts) the round quits after a wait; with them, after their last step.
  controller->onBeginEOR = [this] { StartSequence(QuitAfterEORScreen(), "QuitAfterEORScreen"); };
  controller->onEORFinished = [this] { StartRound(); };
  // Where the main navigation will start: rewards earned but never claimed
  // (a round cut short after its win) are handed out first.
  if (KitManager* kits = MasterManager::KitManager()) kits->ReceiveUnclaimedRewards();
  if (controller->loadingDone) StartRound();
}

void RoundLoop::OnDestroy() {
  GameController* controller = MasterManager::GameController();
  if (!controller) return;
  controller->onLoadingFinished = nullptr;
  controller->onBeginEOR = nullptr;
  controller->onEORFinished = nullptr;
}

void RoundLoop::StartRound() {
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
  // The endless start button: a clock overdue since an old refill restarts with the round.
  if (characters) characters->UpdateCurrentCharacterPlayingTimeLeft();
  SelectForcedChallenge();
  controller->BeginGame();
}

// `--challenge ID`: until the challenge screens exist, every round plays that level.
void RoundLoop::SelectForcedChallenge() {
  const auto& forced = KitManager::ForcedChallenge();
  KitManager* kits = MasterManager::KitManager();
  MeshManager* mesh = MasterManager::MeshManager();
  if (!forced || !kits || !mesh) return;
  kits->SetChallangeChapter(forced->first);
  kits->SetChallangeIndex(forced->second);
  mesh->EnableChallengeMode();
}

// The player's way out of the out-of-energy offer, until its popup exists: the
// next unlocked character with energy, else the refill the offer sells.
bool RoundLoop::FindEnergy(CharacterManager& characters) {
  if (characters.RotateToCharacterWithEnergy() != Characters::NONE) return true;
  const auto& offer = characters.PendingEnergyOffer();
  return offer && offer->affordable && characters.BuyEnergyRefill();
}

// Nobody has energy and the refill is out of reach: the recharge clock
// (stepped by the character manager) brings a unit back in time.
engine::Sequence RoundLoop::WaitForEnergy() {
  CharacterManager* characters = MasterManager::CharacterManager();
  while (characters && !characters->CanStartRound() && !FindEnergy(*characters)) {
    co_await engine::WaitRealSeconds(1);
    characters = MasterManager::CharacterManager();
  }
  StartRound();
}

engine::Sequence RoundLoop::QuitAfterEORScreen() {
  co_await engine::WaitRealSeconds(eorScreenSeconds);
  GameController* controller = MasterManager::GameController();
  MeshManager* mesh = MasterManager::MeshManager();
  if (!controller) co_return;
  // The reward stage of the end-of-round screens: a level won for the first time pays its reward.
  if (KitManager* kits = MasterManager::KitManager(); kits && mesh && mesh->isChallengeMode) kits->ReceiveUnclaimedRewards();
  controller->OnQuit(mesh && mesh->isChallengeMode);
  StartRound();
}

}  // namespace popfall
