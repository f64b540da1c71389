// Round controller: the loading sequence and the end of a round back to the menus.
#include <algorithm>
#include <optional>
#include <vector>

#include "engine/engine.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "game/core/game_controller.h"
#include "game/core/game_event.h"
#include "game/core/master_manager.h"
#include "game/core/state_hash.h"
#include "game/core/static_strings.h"
#include "game/playfield/kit_manager.h"
#include "game/playfield/level_data.h"
#include "game/playfield/mesh_manager.h"
#include "game/playfield/object_pool_manager.h"
#include "game/presentation/background_manager.h"
#include "game/presentation/sound_manager.h"
#include "game/progression/character_manager.h"
#include "game/progression/game_center_manager.h"
#include "game/progression/score_manager.h"
#include "game/services/analytics_manager.h"
#include "game/progression/stats_manager.h"
#include "game/services/save_handler.h"
#include "game/shooting/mainscript.h"
#include "game/ui/ftue_manager.h"
#include "game/ui/panel_manager.h"
#include "game/ui/ui_eor.h"
#include "game/ui/ui_game_overlay.h"
#include "game/ui/ui_hud.h"
#include "game/ui/ui_loading.h"
#include "game/ui/ui_manager.h"

namespace popfall {

void GameController::Start() {
  ::engine::Engine& e = engine();
  // Both entries are functions, so a dump reads the values of its own moment, not those at the
  // start.
  e.stateDump().Set("timeScale", [&e] { return e.time().timeScale; });
  e.stateDump().Set("paused", [] { return GameController::IsPaused(); });
  LoadGame();
}

void GameController::LoadGame() {
  // A load still running is stopped first, or two sequences would move the same bar and both
  // report the end.
  if (!loading_.IsNull()) StopSequence(loading_);
  loadingDone = false;
  loading_ = StartSequence(LoadingSequence(), "Loading");
}

void GameController::SetLoadingBar(float progress) {
  loadingProgress = progress;
  if (UILoading* screen = UIManager::Loading()) screen->SetLoadingProgress(progress);
  engine().trace().Emit("loading", {{"progress", progress}});
}

// Each effect counts twice in the total, once when taken from the pool and once when put back.
// With 10 kits and 20 effects the total is 50: the bar stands at 0.2 after the kits, 0.6 after the
// taking and 1 at the end.
engine::Sequence GameController::LoadingSequence() {
  KitManager* kits = MasterManager::KitManager();
  const std::vector<std::string> allKits = kits ? kits->GetAllKits() : std::vector<std::string>{};
  // Copied once, so the total and the loop agree even if the field changes while frames pass.
  const int effects = ballExplostionsLoaded;
  const float total = static_cast<float>(2 * effects + static_cast<int>(allKits.size()));
  // At least 1, since frameDue divides by it and a tuned 0 would be a division by zero.
  const int perFrame = std::max(1, loadingItemsPerFrame);
  int done = 0;
  // After each item: a frame passes once `perFrame` items were done since the last, then the bar moves.
  auto frameDue = [&] { return (done + 1) % perFrame == 0; };
  auto advance = [&] {
    ++done;
    SetLoadingBar(static_cast<float>(done) / total);
  };
  for (const std::string& kit : allKits) {
    // A kit that does not parse is logged by the kit manager and skipped by the rounds.
    if (kits) kits->CacheKit(kit);
    // The wait comes before the item is counted, hence the done + 1 in frameDue: at 3 items per
    // frame the sequence waits before the bar moves to 3, 6, 9 and so on.
    if (frameDue()) co_await engine::NextFrame();
    advance();
  }
  const std::string_view effect = StaticStrings::Resources::BubbleExplosion;
  // All effects are held at once before any goes back, so the pool cannot serve a request with one
  // just returned. Handles are kept instead of pointers because frames pass in between.
  std::vector<engine::ObjectHandle> kept;
  for (int i = 0; i < effects; ++i) {
    if (ObjectPoolManager* pool = MasterManager::ObjectPoolManager()) {
      engine::GameObject* object = pool->RetrieveBallArt(effect, false);
      // Switched off at once, so the effect does not show during loading.
      object->SetActive(false);
      kept.push_back(object->handle());
    }
    if (frameDue()) co_await engine::NextFrame();
    // Counted even when there is no pool, so the bar still reaches its end.
    advance();
  }
  for (auto it = kept.rbegin(); it != kept.rend(); ++it) {
    if (ObjectPoolManager* pool = MasterManager::ObjectPoolManager()) pool->DestoryBallArt(effect, world().Get(*it));
    if (frameDue()) co_await engine::NextFrame();
    advance();
  }
  // With no kits and no effects advance has not run, and its division by a total of 0 is avoided;
  // the bar is filled directly.
  if (total <= 0) SetLoadingBar(1);
  // Set before the callback, so whatever it starts already finds loading finished.
  loadingDone = true;
  if (onLoadingFinished) onLoadingFinished();
}

// The result is kept in hasWonChallengeMode, which StartEOR's overlay and later OnChallengeFinish
// read. Without a mesh manager it counts as not won.
void GameController::SetChallengeWinState() {
  MeshManager* mesh = MasterManager::MeshManager();
  hasWonChallengeMode = mesh && mesh->HasClearedLevel();
  PlayAnim(hasWonChallengeMode ? Anims::Ability : Anims::GameOver);
}

void GameController::StartEOR() {
  // A screen waiting for a shot cannot be completed once the round is over.
  if (FTUEManager* tutorial = MasterManager::FTUEManager()) tutorial->OnRoundEnded();
  StopSound("Music_Gameplay");
  StopSound("Music_Challenge");
  PlaySound("UI_StingToEOR");
  // Has to come before the overlay below, which picks Success or Fail from the result this stores.
  SetChallengeWinState();
  if (UIGameOverlay* overlay = UIManager::GameOverlay())
    overlay->ShowOverlay(!ChallengeMode()           ? OverlayTypes::GameOver
                         : hasWonChallengeMode ? OverlayTypes::Success
                                               : OverlayTypes::Fail);
  if (UIPanicWarning* panic = UIManager::PanicWarning()) panic->TogglePanicWarning(false);
  if (UIProximityWarning* proximity = UIManager::ProximityWarning()) proximity->ToggleWarning(false);
  // Not built yet: drawing the character on the "SubUI" layer.
  Mainscript* shooter = MasterManager::MainScript();
  if (shooter) {
    shooter->ShowBallPromt(false);
    shooter->SetLowerBorderActive(false);
  }
  if (BackgroundManager* backgrounds = MasterManager::BackgroundManager()) backgrounds->TriggerGameFinishedPFX();
}

// Either way GerericEOR runs exactly once: OnChallengeFinish ends by calling it after recording
// the level.
void GameController::EndEOR() {
  if (ChallengeMode())
    OnChallengeFinish();
  else
    GerericEOR();
  // Not built yet: the full-screen cover's fade out from black.
}

void GameController::OnChallengeFinish() {
  PlayVO(hasWonChallengeMode ? CharacterVO::EOR : CharacterVO::GameOver);
  KitManager* kits = MasterManager::KitManager();
  if (kits) {
    ScoreManager* score = MasterManager::ScoreManager();
    // Read now, because GerericEOR at the end of this method resets the score.
    const std::int32_t final = score ? score->GetCurrentScorePlusMilestones() : 0;
    // Only a win is recorded for the level; a loss still goes to the trace below, with won false.
    if (hasWonChallengeMode) kits->CompleteChallengeLevel(kits->challengeChapter, kits->challengeLevel, final);
    const ChallengeKit* level = kits->CurrentChallenge();
    engine().trace().Emit("challenge_end", {{"id", kits->GetCurrentChallengeID()},
                                            {"won", hasWonChallengeMode},
                                            {"score", final},
                                            {"turnsLeft", LevelData::Of(engine()).LimitAmount()},
                                            {"rank", level ? level->ranking.GetCurrentRankIndex(static_cast<float>(final)) : 0}});
  }
  GerericEOR();
}

// Shared by a round that ends and one cut short by closing the application. The combo must end
// first, as the comment below says, and SetHighScore's answer is kept for screens that ask
// GetReachedNewHighscore.
void GameController::StoreRoundBests() {
  // The running combo is a statistic of this round: end it before the bests are
  // saved and the tally reads them (OnQuit ending it again records nothing).
  if (Mainscript* shooter = MasterManager::MainScript()) shooter->EndCombo();
  if (ScoreManager* score = MasterManager::ScoreManager()) reachedNewHighScore = score->SetHighScore(ChallengeMode());
  if (StatsManager* stats = MasterManager::StatsManager()) stats->SaveStats();
}

void GameController::OnApplicationQuit() {
  // A round cut short by closing the window keeps its bests, as one lost would;
  // it did not finish, so it goes to no leaderboard.
  if (PlayingGame()) StoreRoundBests();
  // Comes after the bests are stored, so they are part of what reaches the disk.
  SaveHandler::OnApplicationQuit();
}

// Ends a round in an order that matters: bests are stored, results are traced, the end screen
// begins, the score goes to the leaderboard, and only then is it reset. OnGameOver comes here
// directly, without StartEOR, which is why the round music is stopped here as well.
void GameController::GerericEOR() {
  Mainscript* shooter = MasterManager::MainScript();
  ScoreManager* score = MasterManager::ScoreManager();
  nlohmann::json complete = RoundAnalytics();
  complete["Rank"] = score ? score->GetCurrentRankPlusMilestonesID() : std::string();
  AnalyticsManager::Of(engine()).Post("Game Complete", complete);
  StoreRoundBests();
  if (meshsParent) meshsParent->SetActive(false);
  // Not built yet: cancelling an open popup, and the proximity and panic warnings.
  if (BackgroundManager* backgrounds = MasterManager::BackgroundManager()) {
    backgrounds->SetAbilityBackground(std::nullopt);
    backgrounds->ToggleSideBars(false);
  }
  // Brings time back to normal speed whatever slowed or stopped it, but keeps slowMoWasPlayed,
  // which ResetTimeScale or OnResume clears.
  SetSlowMo(false, true);
  GameEvent* hub = GameEvent::Instance();
  const std::string endState = hub ? ToString(hub->GameStatus()) : std::string();
  // Copied before ResetScore below. This is the score without milestones; their worth goes to the
  // trace as a separate value.
  const int32_t endScore = score ? score->GetCurrentScore() : 0;
  std::vector<int> shotCells;
  if (shooter)
    for (const ShotRecord& shot : shooter->Shots()) shotCells.push_back(shot.landed);
  // The round's statistics and what their milestones add, for balancing the ladders.
  nlohmann::json statValues = nlohmann::json::object();
  std::int32_t milestones = 0;
  if (StatsManager* stats = MasterManager::StatsManager()) {
    // Walks the statistics by index from 0 to STAT_COUNT - 1 and files each under its name, so a
    // new one inside that range appears in the trace without a change here.
    for (std::size_t s = 0; s < STAT_COUNT; ++s)
      statValues[ToString(static_cast<StatTypes>(s))] = stats->GetStatValue(static_cast<StatTypes>(s));
    milestones = stats->GetReachedMilestonesWorth();
  }
  engine().trace().Emit("round_end", {{"state", endState},
                                      {"score", endScore},
                                      {"shots", shotCells.size()},
                                      {"milestones", milestones},
                                      {"stats", statValues}});
  // Gets the landing cell of each shot in order, where the trace above carries only their count.
  RecordRoundEnd(engine(), endState, endScore, shotCells);
  // The hook is called only when there is no end-of-round screen, so the two do not both start.
  // Either one begins while the score is still in place.
  if (UIEOR* eor = UIManager::EOR())
    eor->BeginEOR();
  else if (onBeginEOR)
    onBeginEOR();
  if (score) {
    // The leaderboard gets the score with milestones, unlike the trace, and has to read it before
    // the reset.
    if (GameCenterManager* gameCenter = MasterManager::GameCenterManager())
      gameCenter->PushScoreToLeaderBoard(static_cast<float>(score->GetCurrentScorePlusMilestones()));
    SaveHandler::OnRoundResultsStored();
    score->ResetScore();
  }
  if (shooter) shooter->ForceEndGatling();
  StopSound("Music_Gameplay");
  StopSound("Music_Challenge");
  PlaySound("Music_EOR");
  // From here PlayingGame is false, so closing the application does not store the bests again, and
  // BeginGame accepts a new round.
  ActiveGame(false);
}

// The parameter does not tell the current mode but whether to leave challenge mode for the
// challenge map. OnResetGame passes false so that the same level can start again.
void GameController::OnQuit(bool challengeMode) {
  StopSound("Music_EOR");
  PlaySound("Music_Menu");
  if (Mainscript* shooter = MasterManager::MainScript()) shooter->EndCombo();
  // Switches off the character's failing state and the proximity warning together; with false no
  // Worry line is played.
  SetFailingState(false);
  HidePanel(PanelID::HUD);
  HidePanel(PanelID::GameOverlay);
  if (PanelManager* panels = PanelManager::Instance()) panels->ReturnToScreen(PanelID::Navigation);
  if (BackgroundManager* backgrounds = MasterManager::BackgroundManager()) {
    backgrounds->SetBackground(BackgroundIDs::MainMenu);
    backgrounds->ToggleSideBars(false);
  }
  if (CharacterManager* characters = MasterManager::CharacterManager()) {
    characters->SetCharacterLocation(CharacterLocations::MainMenu);
    characters->PlayAnim(Anims::Idle);
  }
  // Needed when a round is left midway, as on a restart; after GerericEOR it is already off and
  // this changes nothing.
  ActiveGame(false);
  if (FTUEManager* ftue = MasterManager::FTUEManager()) ftue->ShowAppropriateChapter();
  if (challengeMode) {
    if (MeshManager* mesh = MasterManager::MeshManager()) mesh->DisableChallengeMode();
    // Until the menus are built there is no main menu to leave for the challenge map.
    PanelManager* panels = PanelManager::Instance();
    // The switch needs an existing main menu panel; without one the player stays on the navigation
    // screen shown above.
    if (panels && panels->GetPanel(PanelID::MainMenu)) panels->SwitchToScreen(PanelID::MainMenu, PanelID::ChallengeSelect);
  }
}

}  // namespace popfall
