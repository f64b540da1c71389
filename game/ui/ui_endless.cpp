// The endless start screen.
#include "game/ui/ui_endless.h"

#include "engine/engine.h"
#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_text.h"
#include "game/core/game_controller.h"
#include "game/core/master_manager.h"
#include "game/progression/character_manager.h"
#include "game/progression/score_manager.h"
#include "game/ui/energy_offer_popup.h"
#include "game/ui/game_flow.h"
#include "game/ui/layout_builder.h"
#include "game/ui/panel_manager.h"
#include "game/ui/rank_label.h"
#include "game/ui/widget_access.h"

namespace popfall {

// The three main widgets come from Ref. The leaderboard button is looked up in refs directly and
// may stay null, and that null is then passed on to OnClick here and to SetActive in OnEnable.
void UIEndless::Bind(const BuiltPanel& built) {
  highscoreText = built.Ref("highscoreText");
  rankBadge = built.Ref("rankBadge");
  startButton = built.Ref("startButton");
  // Optional: the offline leaderboard's shortcut, for a layout that has one.
  if (auto it = built.refs.find("leaderboardButton"); it != built.refs.end()) leaderboardButton = it->second;
  OnClick(startButton, [this] { StartPressed(); });
  OnClick(leaderboardButton, [this] { ShowLeaderboard(); });
}

// Read again each time the screen is enabled, so a best set in the round just played shows on
// return.
void UIEndless::OnEnable() {
  ScoreManager* score = MasterManager::ScoreManager();
  const std::int32_t best = score ? score->GetHighScore(-1, -1) : 0;
  if (engine::UIText* text = TextOf(highscoreText)) text->text = LocalNumber(best);
  // The rank is worked out from the best score rather than stored. Without a score manager both
  // fall back to 0.
  if (engine::UIText* rank = TextOf(rankBadge)) rank->text = RankLabelText(score ? score->GetScoreRank(static_cast<float>(best)) : 0);
  // The offline leaderboard is a screen of its own; without it the button would lead nowhere.
  PanelManager* panels = PanelManager::Instance();
  SetActive(leaderboardButton, panels && panels->GetPanel(PanelID::OfflineLeaderboard));
}

void UIEndless::StartPressed() {
  CharacterManager* characters = MasterManager::CharacterManager();
  // Without a character manager there is no energy to check and the round starts at once.
  if (characters && !characters->CanStartRound()) {
    PlayUISound("SFX_ComboFail", true);
    // Bought: the player asked for a round, so it starts.
    ShowEnergyOffer([] { BeginRound(); });
    // From here only the offer's callback can start the round. It captures nothing and BeginRound
    // is static, so it does not depend on this component.
    return;
  }
  BeginRound();
}

// The character's playing time is brought up to date and the menus leave before BeginGame runs.
void UIEndless::BeginRound() {
  if (CharacterManager* characters = MasterManager::CharacterManager()) characters->UpdateCurrentCharacterPlayingTimeLeft();
  LeaveMenusForRound();
  if (GameController* controller = MasterManager::GameController()) controller->BeginGame();
}

void UIEndless::ShowLeaderboard() {
  if (PanelManager* panels = PanelManager::Instance(); panels && panels->GetPanel(PanelID::OfflineLeaderboard))
    panels->EnableScreen(PanelID::OfflineLeaderboard);
}

}  // namespace popfall
