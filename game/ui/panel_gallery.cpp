// The sample round behind --show-panel.
#include "game/ui/panel_gallery.h"

#include <optional>
#include <string>

#include "engine/core/log.h"
#include "engine/engine.h"
#include "engine/input/input.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "game/core/game_controller.h"
#include "game/core/game_event.h"
#include "game/core/master_manager.h"
#include "game/playfield/mesh_manager.h"
#include "game/progression/score_manager.h"
#include "game/progression/stats_manager.h"
#include "game/ui/ftue_manager.h"
#include "game/ui/panel_manager.h"
#include "game/ui/popup_window_ui.h"
#include "game/ui/ui_challenge_popup.h"
#include "game/ui/ui_eor.h"
#include "game/ui/ui_game_overlay.h"
#include "game/ui/ui_hud.h"
#include "game/ui/ui_manager.h"
#include "game/ui/ui_reward.h"

namespace popfall {

namespace {

bool RoundPlaying() {
  MeshManager* mesh = MasterManager::MeshManager();
  GameEvent* hub = GameEvent::Instance();
  return mesh && mesh->CanPlay() && hub && hub->GameStatus() == GameState::Playing;
}

void EarnSample() {
  if (ScoreManager* score = MasterManager::ScoreManager())
    for (int i = 0; i < PanelGallery::SAMPLE_BUBBLES; ++i) score->PoppedBubble(BallColors::Red, true);
  if (StatsManager* stats = MasterManager::StatsManager()) {
    stats->UpdateStat(StatTypes::HighestCombo, 9);
    stats->UpdateStat(StatTypes::BubblesDropped, 60);
    stats->UpdateStat(StatTypes::LargestPop, 14);
  }
}

}  // namespace

void AddPanelGallery(engine::World& world, const std::string& panelName) {
  std::optional<GalleryPick> pick = ParseGalleryPick(panelName);
  if (!pick) {
    engine::Log::Error("--show-panel: no panel '" + panelName + "'");
    return;
  }
  auto* gallery = world.CreateObject("PanelGallery")->AddComponent<PanelGallery>();
  gallery->panel = pick->panel;
  gallery->popup = pick->popup;
}

void PanelGallery::Update() {
  // The picture is of the panel asked for, not of a tutorial screen over it.
  if (panel != PanelID::FTUE)
    if (FTUEManager* tutorial = MasterManager::FTUEManager(); tutorial && tutorial->IsRunning()) tutorial->SetAsideForThisRun();
  switch (phase_) {
    case Phase::WaitingForRound:
      // The first shots' worth of play: the countdown has gone and the field is still.
      if (!RoundPlaying() || ++frames_ < 30) return;
      EarnSample();
      Open();
      phase_ = Phase::Opened;
      frames_ = 0;
      return;
    case Phase::Opened:
      // The tally shows its end state: skipped by a tap, as a player may.
      if (panel == PanelID::EOR)
        if (UIEOR* eor = UIManager::EOR(); eor && eor->eorStage == EORStages::TallyingStats && ++frames_ > 20) {
          engine::Input::Of(engine()).Feed(engine::InputEvent::Down({540, 1800}));
          engine::Input::Of(engine()).Feed(engine::InputEvent::Up({540, 1800}));
          phase_ = Phase::Done;
        }
      return;
    case Phase::Done: return;
  }
}

void PanelGallery::Open() {
  GameController* controller = MasterManager::GameController();
  switch (panel) {
    case PanelID::HUD: break;
    case PanelID::Pause:
      if (controller) controller->OnPause();
      break;
    case PanelID::GameOverlay:
      if (UIGameOverlay* overlay = UIManager::GameOverlay()) overlay->ShowOverlay(OverlayTypes::GameOver);
      break;
    case PanelID::EOR:
      // The real way there: the round ends, the field clears, the tally starts.
      if (GameEvent* hub = GameEvent::Instance()) hub->ForceQuit();
      break;
    case PanelID::Reward:
      if (UIReward* reward = UIManager::Reward()) reward->BeginReward(false, RewardTypes::Currency, Characters::NONE, 1234, {});
      break;
    case PanelID::Popups:
      if (PopupWindowUI* popups = PopupWindowUI::Instance()) {
        // Sample values in the placeholders, and an action so the decline button shows.
        PopupInfo info(LocIDs::None, "", LocIDs::None, {LocIDs::None}, popup, {"5", "120"}, {[] {}}, {"5", "120"});
        popups->PopupOrQueue(std::move(info));
      }
      break;
    case PanelID::Challenge:
      // The chapter end's level, whose reward is a character.
      if (UIChallengePopup* level = UIManager::ChallengePopup()) level->Init(3, 4);
      if (PanelManager* panels = PanelManager::Instance()) panels->EnableScreen(panel);
      break;
    default:
      if (PanelManager* panels = PanelManager::Instance()) panels->EnableScreen(panel);
      break;
  }
}

}  // namespace popfall
