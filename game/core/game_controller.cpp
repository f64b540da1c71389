// Round controller: begin and start of a round, shot reactions, pause and time scale.
#include "game/core/game_controller.h"

#include "engine/core/log.h"
#include "engine/engine.h"
#include "engine/scene/game_object.h"
#include "game/core/game_event.h"
#include "game/core/master_manager.h"
#include "game/playfield/kit_manager.h"
#include "game/playfield/mesh_manager.h"
#include "game/presentation/background_manager.h"
#include "game/presentation/sound_manager.h"
#include "game/progression/character_manager.h"
#include "game/services/analytics_manager.h"
#include "game/shooting/mainscript.h"
#include "game/ui/energy_offer_popup.h"
#include "game/ui/ftue_manager.h"
#include "game/ui/panel_manager.h"
#include "game/ui/popup_window_ui.h"
#include "game/ui/ui_challenge_popup.h"
#include "game/ui/ui_hud.h"
#include "game/ui/ui_manager.h"

namespace popfall {

// Static and looked up through MasterManager on each call, so callers need no controller of their
// own; while there is none the answer is false.
bool GameController::IsPaused() {
  GameController* controller = MasterManager::GameController();
  return controller && controller->isPaused;
}

// The round's state is read from gameplayMaster, which ActiveGame switches: the answer turns true
// at the end of BeginSequence and false once GerericEOR or OnQuit has run. activeInHierarchy also
// needs active parents, whereas the guard in BeginGame looks at the object's own switch alone.
bool GameController::PlayingGame() {
  GameController* controller = MasterManager::GameController();
  return controller && controller->gameplayMaster && controller->gameplayMaster->activeInHierarchy();
}

engine::Vec2 GameController::GetMeshsPos() const {
  return meshsParent ? meshsParent->transform().Position() : engine::Vec2{};
}

void GameController::SetMeshsPos(engine::Vec2 position) {
  if (meshsParent) meshsParent->transform().SetPosition(position);
}

bool GameController::ChallengeMode() {
  MeshManager* mesh = MasterManager::MeshManager();
  return mesh && mesh->isChallengeMode;
}

// Without a kit manager a challenge round is reported as "Endless" too, since there is no id to
// give.
std::string GameController::GameType() {
  KitManager* kits = MasterManager::KitManager();
  return ChallengeMode() && kits ? kits->GetCurrentChallengeID() : std::string("Endless");
}

void GameController::PlaySound(const char* name) {
  if (SoundManager* sound = MasterManager::SoundManager()) sound->PlayEvent(name);
}

void GameController::StopSound(const char* name) {
  if (SoundManager* sound = MasterManager::SoundManager()) sound->StopEvent(name);
}

void GameController::PlayVO(CharacterVO line) {
  if (CharacterManager* characters = MasterManager::CharacterManager()) characters->PlayVO(line);
}

void GameController::PlayAnim(Anims anim) {
  if (CharacterManager* characters = MasterManager::CharacterManager()) characters->PlayAnim(anim);
}

void GameController::ShowPanel(PanelID id) {
  // A panel still playing its way out is brought back, not left to vanish.
  if (PanelManager* panels = PanelManager::Instance(); panels && (!panels->IsScreenEnabled(id) || panels->IsLeaving(id)))
    panels->EnableScreen(id);
}

void GameController::HidePanel(PanelID id) {
  if (PanelManager* panels = PanelManager::Instance(); panels && panels->IsScreenEnabled(id)) panels->DisableScreen(id);
}

// The scale is overwritten outright and no earlier value is kept, so slow motion, pause and resume
// replace one another and the last caller wins.
void GameController::SetTimeScale(float scale) { time().timeScale = scale; }

void GameController::OnEnterGame() {
  if (CharacterManager* characters = MasterManager::CharacterManager()) {
    characters->SetCharacter(characters->CurrentCharacter());
    characters->SetCharacterLocation(CharacterLocations::MainMenu);
  }
  if (BackgroundManager* backgrounds = MasterManager::BackgroundManager())
    backgrounds->SetBackground(BackgroundIDs::MainMenu);
}

// The refusals all come before beginning_ is set, and the energy is spent later, in BeginSequence,
// so a refused start costs none.
void GameController::BeginGame() {
  // One round at a time: a second start (a double press) while a round begins
  // or is played would spend a second energy unit and start a round over it.
  if (beginning_ || (gameplayMaster && gameplayMaster->activeSelf())) {
    engine::Log::Warning("A round is starting or on already; the second start is ignored");
    return;
  }
  // A challenge level that is not in the catalogue, or has no turns, would
  // start a round that never ends and spend energy on it.
  KitManager* kits = MasterManager::KitManager();
  if (ChallengeMode() && kits && !kits->CanStartCurrentChallenge()) {
    engine::Log::Error("Challenge " + kits->GetCurrentChallengeID() + " is not in the catalogue or has no turns; no round starts");
    PlaySound("SFX_ComboFail");
    return;
  }
  // A round never starts at 0 energy: the offer is shown instead. The
  // tutorial's round comes with a full charge, so a new player always plays it.
  CharacterManager* characters = MasterManager::CharacterManager();
  FTUEManager* tutorial = MasterManager::FTUEManager();
  // Has to come before the CanStartRound check below, or a pending tutorial round at 0 energy
  // would be answered with the offer.
  if (characters && tutorial && tutorial->TutorialRoundPending()) characters->RefillCurrentCharactersEnergy();
  if (characters && !characters->CanStartRound()) {
    PlaySound("SFX_ComboFail");
    // The callback runs BeginGame from the top, so every condition is checked afresh. It looks the
    // controller up when it runs instead of holding this one, and does nothing if there is none by
    // then.
    ShowEnergyOffer([] {
      if (GameController* controller = MasterManager::GameController()) controller->BeginGame();
    });
    return;
  }
  // Set before the sequence starts, because gameplayMaster stays inactive until the sequence ends
  // and could not turn a second press away by itself.
  beginning_ = true;
  StartSequence(BeginSequence(), "BeginGame");
}

// The two waits add up: with a beginGameAnimDuration of 1.5, the energy goes at 0.25 seconds and
// the round's objects wake at 1.75.
engine::Sequence GameController::BeginSequence() {
  if (BackgroundManager* backgrounds = MasterManager::BackgroundManager())
    if (Background* current = backgrounds->GetCurrentBackground()) current->Trigger("StartGame");
  StopSound("Music_Menu");
  StopSound("Music_Challenge");
  PlaySound("Portal_TransEffect");
  // The character card over the menus leaves as the round begins: it would lie over the field.
  HidePanel(PanelID::CharacterDetails);
  co_await engine::WaitSeconds(0.25);
  PlaySound("SFX_Energy_Use");
  if (CharacterManager* characters = MasterManager::CharacterManager()) characters->UseCurrentCharacterEnergy();
  co_await engine::WaitSeconds(beginGameAnimDuration);
  // No wait lies between this line and the next, so the guard in BeginGame passes from beginning_
  // to the active gameplayMaster without a gap.
  beginning_ = false;
  ActiveGame(true);
}

// The active state of gameplayMaster is the record of a round being on, so a round that ends has
// to come through here with false before BeginGame accepts another.
void GameController::ActiveGame(bool isOn) {
  if (gameplayMaster) gameplayMaster->SetActive(isOn);
  if (BackgroundManager* backgrounds = MasterManager::BackgroundManager()) backgrounds->ToggleSideBars(isOn);
}

nlohmann::json GameController::RoundAnalytics() const {
  const CharacterManager* characters = MasterManager::CharacterManager();
  return {{"Game type", GameType()},
          {"Character used", characters ? ToString(characters->CurrentCharacter()) : std::string()}};
}

void GameController::OnStartGame() {
  isPaused = false;
  if (KitManager* kits = MasterManager::KitManager()) {
    // Cleared before the hub and the mesh manager hear of the round, so nothing they do starts
    // from the last round's counts.
    kits->spawnedKit = 0;
    kits->challengeBallsLoaded = 0;
  }
  if (GameEvent* hub = GameEvent::Instance()) hub->OnRoundStart();
  if (MeshManager* mesh = MasterManager::MeshManager()) mesh->OnPlayGame();
  if (Mainscript* shooter = MasterManager::MainScript()) shooter->ResetStats();
  const bool challenge = ChallengeMode();
  PlaySound(challenge ? "Music_Challenge" : "Music_Gameplay");
  if (CharacterManager* characters = MasterManager::CharacterManager())
    characters->SetCharacterLocation(CharacterLocations::Gameplay);
  AnalyticsManager::Of(engine()).Post("Game Started", RoundAnalytics());
  // Raised before the HUD is shown, so a screen that compares round numbers as it opens already
  // sees the new one.
  ++roundNumber;
  engine().trace().Emit("round_start", {{"mode", challenge ? "Challenge" : "Endless"}});
  // The menus make way for the round, however it was started.
  HidePanel(PanelID::MainMenu);
  ShowPanel(PanelID::HUD);
  if (meshsParent) meshsParent->SetActive(true);
  if (FTUEManager* tutorial = MasterManager::FTUEManager()) tutorial->OnRoundStarted();
}

void GameController::OnIdle() { PlayAnim(Anims::Idle); }

// Good moves in a row speak every other time: the first plays Success and remembers it, the second
// stays silent and stores -1, the third plays again.
void GameController::OnGoodMove() {
  PlayAnim(Anims::GoodMove);
  if (lastPlayedSound != static_cast<int>(CharacterVO::Success)) {
    PlayVO(CharacterVO::Success);
    lastPlayedSound = static_cast<int>(CharacterVO::Success);
  } else {
    lastPlayedSound = -1;
  }
}

// The same alternation for Bad, sharing lastPlayedSound with OnGoodMove: good, bad, bad, bad gives
// Success, Bad, silence, Bad.
void GameController::OnBadMove() {
  PlayAnim(Anims::BadMove);
  if (lastPlayedSound == static_cast<int>(CharacterVO::Bad)) {
    lastPlayedSound = -1;
  } else {
    PlayVO(CharacterVO::Bad);
    lastPlayedSound = static_cast<int>(CharacterVO::Bad);
  }
}

void GameController::OnAbilityMove() {
  PlayAnim(Anims::Ability);
  PlayVO(CharacterVO::Ability);
}

// Once the hub reports the end of the round, true is treated as false, so a late call clears the
// warning instead of raising it. The Worry line has no repeat check here: each call that counts as
// failing asks for it.
void GameController::SetFailingState(bool isCloseToDying) {
  const bool failing = isCloseToDying && !GameEvent::IsEOR();
  if (CharacterManager* characters = MasterManager::CharacterManager()) characters->SetFailingState(failing);
  if (UIProximityWarning* warning = UIManager::ProximityWarning()) warning->ToggleWarning(failing);
  if (failing) PlayVO(CharacterVO::Worry);
}

// The forced flag matters only when switching on, where it lets slow motion start with a Gatling
// ball. Switching off sets the scale to 1 from whatever it was, a pause's 0 included, and leaves
// slowMoWasPlayed as it is.
void GameController::SetSlowMo(bool toggle, bool forced) {
  Mainscript* shooter = MasterManager::MainScript();
  if (toggle && !forced && shooter && shooter->CurrentBallIsGatling()) return;
  if (toggle && time().timeScale == 1.0f) slowMoWasPlayed = true;
  SetTimeScale(toggle ? SLOW_MO_SCALE : 1.0f);
}

void GameController::ResetTimeScale() {
  SetTimeScale(1);
  slowMoWasPlayed = false;
}

// Stops time without setting isPaused; the countdown condition in OnResume is what can lift this
// state.
void GameController::PauseTime() { SetTimeScale(0); }

void GameController::OnPause() {
  MeshManager* mesh = MasterManager::MeshManager();
  if (!mesh || !mesh->CanPlay()) return;
  // isPaused alone does not refuse: OnBuyPowerup can set it while time runs on, and a pause must
  // then still be able to stop time.
  if (isPaused && time().timeScale != 1.0f) return;
  isPaused = true;
  ShowPanel(PanelID::Pause);
  SetTimeScale(0);
  engine().trace().Emit("pause");
}

void GameController::OnBuyPowerup() {
  MeshManager* mesh = MasterManager::MeshManager();
  if (!mesh || !mesh->CanPlay()) return;
  if (isPaused && time().timeScale != 1.0f) return;
  // The round waits on an offer the player can answer: with no popup on its way
  // nothing would ever resume it.
  PopupWindowUI* popups = PopupWindowUI::Instance();
  if (!popups || !popups->IsShowing()) {
    engine::Log::Warning("A purchase pause with no popup showing: the round plays on");
    return;
  }
  isPaused = true;
  if (PlayingGame()) SetTimeScale(0);
}

void GameController::OnResume() {
  MeshManager* mesh = MasterManager::MeshManager();
  const bool inCountdown = mesh && !mesh->CanPlay();
  // Two states can be resumed: a marked pause, or time stopped without the mark while the mesh
  // manager cannot play. Other calls end here, so a stray resume does not cut slow motion short.
  if (!isPaused && !(inCountdown && time().timeScale == 0.0f)) return;
  isPaused = false;
  HidePanel(PanelID::Pause);
  HidePanel(PanelID::Popups);
  SetTimeScale(1);
  slowMoWasPlayed = false;
  engine().trace().Emit("resume");
}

// Clears the character's failing state directly, not through SetFailingState, so the proximity
// warning is not touched here.
void GameController::OnGameOverRewardClaimed() {
  PlayAnim(Anims::GoodMove);
  if (CharacterManager* characters = MasterManager::CharacterManager()) characters->SetFailingState(false);
}

void GameController::OnResetGame() {
  engine::Log::Info("Restarting Game");
  CharacterManager* characters = MasterManager::CharacterManager();
  // Checked before anything is taken down, so with no energy the current round stays as it is
  // behind the offer.
  if (characters && !characters->CanStartRound()) {
    ShowEnergyOffer([] {
      if (GameController* controller = MasterManager::GameController()) controller->OnResetGame();
    });
    return;
  }
  ShowPanel(PanelID::CharacterDetails);
  // Passing false keeps the grid in challenge mode, which the branch below still has to read. The
  // call also switches gameplayMaster off; otherwise BeginGame would refuse the restart as a
  // second round.
  OnQuit(false);
  // The selected level starts again through the level popup's start, as a press of its button.
  UIChallengePopup* popup = UIManager::ChallengePopup();
  if (ChallengeMode() && popup)
    popup->RestartChallengeGame();
  else
    BeginGame();
  // A restart from the pause screen still has isPaused set and time at 0; this clears both and
  // hides the pause and popup panels.
  OnResume();
}

}  // namespace popfall
