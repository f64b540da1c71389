// The sample round behind --show-panel.
#include "game/ui/panel_gallery.h"

#include <optional>
#include <utility>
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
#include "game/services/save_handler.h"
#include "game/services/save_keys.h"
#include "game/ui/ftue_manager.h"
#include "game/ui/panel.h"
#include "game/ui/panel_manager.h"
#include "game/ui/popup_window_ui.h"
#include "game/progression/character_manager.h"
#include "game/ui/ui_challenge_popup.h"
#include "game/ui/ui_character_unlock.h"
#include "game/ui/ui_character_upgrade.h"
#include "game/ui/ui_eor.h"
#include "game/ui/ui_game_overlay.h"
#include "game/ui/screen_scroller.h"
#include "game/ui/ui_hud.h"
#include "game/ui/ui_main_nav.h"
#include "game/ui/ui_manager.h"
#include "game/ui/ui_reward.h"
#include "game/ui/ui_splash_screen.h"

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

// The menus show what rounds left in the save: a best and the statistics' bests.
void SaveMenuSample() {
  SaveHandler::SetInt(StaticStrings::SaveKeys::HighScore, 12340);
  if (StatsManager* stats = MasterManager::StatsManager()) {
    stats->UpdateStat(StatTypes::HighestCombo, 9);
    stats->UpdateStat(StatTypes::BubblesDropped, 60);
    stats->UpdateStat(StatTypes::LargestPop, 14);
    stats->SaveStats();
  }
}

// A screen opened from a strip screen is pictured over it (the rest over the start screen).
constexpr std::pair<PanelID, PanelID> OPENED_FROM[] = {
    {PanelID::Challenge, PanelID::ChallengeSelect},
    {PanelID::OfflineLeaderboard, PanelID::Stats},
};

void MoveStripTo(ScreenScroller& strip, PanelID id) {
  if (UIMainNav* nav = UIManager::MainNav())
    nav->SetCurrentPanel(id);
  else
    strip.SetCurrentPanel(id);
}

// The gallery's character to buy: one that a fresh save has locked and that tokens buy.
constexpr Characters GALLERY_LOCKED = Characters::Fennick;

std::int32_t UnlockPriceOf(Characters character) {
  const CharacterManager* characters = MasterManager::CharacterManager();
  const CharacterCatalogue* catalogue = characters ? characters->Catalogue() : nullptr;
  const CharacterData* row = catalogue ? catalogue->Find(character) : nullptr;
  return row ? row->cost : 0;
}

template <class T>
T* OnPanel(PanelID id) {
  Panel* p = PanelManager::Instance() ? PanelManager::Instance()->GetPanel(id) : nullptr;
  return p ? p->gameObject().GetComponent<T>() : nullptr;
}

bool Settled(PanelID id) {
  PanelManager* panels = PanelManager::Instance();
  return panels && panels->IsScreenEnabled(id) && !panels->IsLeaving(id);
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
  gallery->inMenus = pick->inMenus;
}

bool PanelGallery::ReachMenus() {
  if (frames_ == 0) SaveMenuSample();
  ++frames_;
  // The splash is its own picture: it waits for a tap that never comes.
  if (panel == PanelID::SplashCharacters) return false;
  PanelManager* panels = PanelManager::Instance();
  Panel* splash = panels ? panels->GetPanel(PanelID::SplashCharacters) : nullptr;
  if (splash && Settled(PanelID::SplashCharacters))
    if (auto* screen = splash->gameObject().GetComponent<UISplashScreen>(); screen && !panels->IsLeaving(PanelID::SplashCharacters))
      screen->ToggleEndSplash();
  const ScreenScroller* strip = UIManager::Scroller();
  if (!Settled(PanelID::Navigation) || (strip && strip->scrolling)) {
    settledFrames_ = 0;
    return false;
  }
  return ++settledFrames_ >= 30;
}

void PanelGallery::Update() {
  // The picture is of the panel asked for, not of a tutorial screen over it.
  if (panel != PanelID::FTUE)
    if (FTUEManager* tutorial = MasterManager::FTUEManager(); tutorial && tutorial->IsRunning()) tutorial->SetAsideForThisRun();
  switch (phase_) {
    case Phase::WaitingForRound:
      if (inMenus) {
        if (!ReachMenus()) return;
      } else if (!RoundPlaying() || ++frames_ < 30) {
        // The first shots' worth of play: the countdown has gone and the field is still.
        return;
      }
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
  // A strip screen is reached along the strip, as its bar button does.
  if (ScreenScroller* strip = UIManager::Scroller(); strip && inMenus) {
    if (strip->Contains(panel)) {
      MoveStripTo(*strip, panel);
      return;
    }
    for (const auto& [opened, from] : OPENED_FROM)
      if (opened == panel && strip->Contains(from)) MoveStripTo(*strip, from);
  }
  switch (panel) {
    case PanelID::Navigation: break;  // the menus are up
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
    case PanelID::CharacterUnlock:
      // A character not yet bought, in shadow at its price, before the reveal.
      if (auto* unlock = OnPanel<UICharacterUnlock>(panel)) unlock->Init(GALLERY_LOCKED, UnlockPriceOf(GALLERY_LOCKED));
      break;
    case PanelID::CharacterUpgrade:
      // The choice of a skill, before any is bought.
      if (auto* upgrade = OnPanel<UICharacterUpgrade>(panel))
        if (const CharacterManager* characters = MasterManager::CharacterManager())
          upgrade->Init(characters->CurrentCharacter());
      break;
    default:
      if (PanelManager* panels = PanelManager::Instance()) panels->EnableScreen(panel);
      break;
  }
}

}  // namespace popfall
