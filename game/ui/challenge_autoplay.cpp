// The bot's presses on the challenge screens.
#include "game/ui/challenge_autoplay.h"

#include "engine/core/log.h"
#include "engine/engine.h"
#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "game/core/game_controller.h"
#include "game/core/master_manager.h"
#include "game/playfield/kit_manager.h"
#include "game/ui/panel_manager.h"
#include "game/ui/screen_scroller.h"
#include "game/ui/ui_challenge_popup.h"
#include "game/ui/ui_challenge_select.h"
#include "game/ui/ui_main_nav.h"
#include "game/ui/ui_manager.h"

namespace popfall {

namespace {

// The object must be active through its parents and its button interactable; null or an object
// without a Button gives false.
bool Pressable(engine::GameObject* object) {
  auto* button = object ? object->GetComponent<engine::Button>() : nullptr;
  return button && object->activeInHierarchy() && button->IsInteractable();
}

// A panel on its way out still counts as enabled, so both tests are needed before the bot presses
// on it.
bool Settled(PanelID id) {
  PanelManager* panels = PanelManager::Instance();
  return panels && panels->IsScreenEnabled(id) && !panels->IsLeaving(id);
}

// The first level the map offers that is not won yet, in chapter then level order.
std::optional<std::pair<int, int>> NextOpenLevel(const KitManager& kits, int chapters) {
  // The NODES bound keeps the level index usable on the map's challengeNodes, where Target looks
  // it up.
  for (int c = 0; c < chapters; ++c)
    for (int l = 0; l < kits.GetChapterChallengeCount(c) && l < UIChallengeGroup::NODES; ++l)
      if (ChallengeNodeState(kits, c, l) == NodeStates::Available) return std::pair{c, l};
  return std::nullopt;
}

// Null while the navigation bar is hidden or leaving, so the bot waits for it.
engine::GameObject* NavButtonTo(PanelID id) {
  UIMainNav* nav = UIManager::MainNav();
  if (!nav || !Settled(PanelID::Navigation)) return nullptr;
  for (const UIMainNavButton& button : nav->mainNavButtons)
    if (button.targetPanelID == id && button.button) return &button.button->gameObject();
  return nullptr;
}

}  // namespace

// Nothing resets stopped_, so Target returns null from here on. A given level makes it a warning;
// without one it is plain information and the trace event carries an empty id.
void ChallengeAutoplay::Stop(engine::Engine& engine, const char* why, std::optional<std::pair<int, int>> level) {
  stopped_ = true;
  const std::string id = level ? KitManager::GetChallengeID(level->first, level->second) : std::string();
  if (level)
    engine::Log::Warning("Autoplay: " + id + " " + why + "; the bot stops there");
  else
    engine::Log::Info(std::string("Autoplay: ") + why);
  engine.trace().Emit("autoplay_stop", {{"id", id}, {"why", why}});
}

engine::GameObject* ChallengeAutoplay::Target(engine::Engine& engine) {
  if (stopped_) return nullptr;
  if (GameController::PlayingGame()) {
    // A try counts when the round is really on, not when the start button is handed out. The reset
    // keeps later calls in the same round from counting it again.
    if (pendingStart_) ++tries_[*pendingStart_];
    pendingStart_.reset();
    return nullptr;
  }
  const KitManager* kits = MasterManager::KitManager();
  UIChallengeSelect* map = UIManager::ChallengeSelect();
  if (!kits || !map) return nullptr;
  // The map's own chapter count wins; the kits' count stands in while the map has none.
  const int chapters = map->chapterCount > 0 ? map->chapterCount : kits->GetChapterCount();
  const std::optional<std::pair<int, int>> next = NextOpenLevel(*kits, chapters);
  if (!next) {
    Stop(engine, "every challenge level is won", std::nullopt);
    return nullptr;
  }
  // A level not seen before starts at 0. Three rounds begun without a win make 3 >= 3 and stop the
  // bot; a win moves next to another level with its own count.
  if (tries_[*next] >= MAX_TRIES) {
    Stop(engine, "was not won in three tries", next);
    return nullptr;
  }
  if (UIChallengePopup* popup = UIManager::ChallengePopup(); popup && Settled(PanelID::Challenge)) {
    // The popup shows a different level from the one wanted: close it, and a later call picks the
    // right node.
    if (popup->currentChapterIndex != next->first || popup->currentChallengeIndex != next->second)
      return popup->closeButton;
    if (!Pressable(popup->startButton)) return nullptr;
    // Remembered until a round is on, so a start button returned on several calls still adds one
    // try.
    pendingStart_ = next;
    return popup->startButton;
  }
  ScreenScroller* strip = UIManager::Scroller();
  if (strip && strip->scrolling) return nullptr;
  const bool onMap = Settled(PanelID::ChallengeSelect) && (!strip || strip->CurrentPanel() == PanelID::ChallengeSelect);
  if (!onMap) return NavButtonTo(PanelID::ChallengeSelect);
  // Handed out on each call until the selected chapter is the wanted one; only then are its nodes
  // looked at.
  if (map->selectedChapter != next->first) return map->nextChapterButton;
  UIChallengeNode* node = map->challengeGroups[next->first]->challengeNodes[next->second];
  return node && Pressable(node->nodeButton) ? node->nodeButton : nullptr;
}

}  // namespace popfall
