// The offline leaderboard's scores, ticks and crosses.
#include "game/ui/ui_offline_leaderboards.h"

#include <algorithm>
#include <string>

#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_text.h"
#include "game/core/master_manager.h"
#include "game/playfield/kit_manager.h"
#include "game/progression/score_manager.h"
#include "game/services/ui_loc_label.h"
#include "game/ui/back_button.h"
#include "game/ui/layout_builder.h"
#include "game/ui/panel_manager.h"
#include "game/ui/widget_access.h"

namespace popfall {

// Fills a score table from ScoreManager and KitManager. Bind collects the widgets by name, with a
// numbered reference for each row, and OnEnable rewrites the texts and marks each time the screen
// comes up, so nothing here caches a score.
void UIOfflineLeaderboards::Bind(const BuiltPanel& built) {
  endlessHighscore = built.Ref("endlessHighscore");
  chapterTitle = built.Ref("chapterTitle");
  closeButton = built.Ref("closeButton");
  for (std::size_t i = 0; i < LEVEL_ROWS; ++i) {
    const std::string n = std::to_string(i);
    challengeChapterHighscores[i] = built.Ref("challengeChapterHighscores." + n);
    challengeLevelNames[i] = built.Ref("challengeLevelNames." + n);
    challengeTicks[i] = built.Ref("challengeTicks." + n);
    challengeCrosses[i] = built.Ref("challengeCrosses." + n);
  }
  OnClick(closeButton, [this] { Close(); });
  if (closeButton) closeButton->AddComponent<AndroidBackButtonSubscriber>();
}

void UIOfflineLeaderboards::OnEnable() {
  ScoreManager* score = MasterManager::ScoreManager();
  KitManager* kits = MasterManager::KitManager();
  // The pair -1, -1 asks for the endless best, where the rows below pass a chapter and a level.
  // Without a ScoreManager the text shows 0.
  if (engine::UIText* text = TextOf(endlessHighscore)) text->text = LocalNumber(score ? score->GetHighScore(-1, -1) : 0);
  if (auto* title = On<UILocLabelText>(chapterTitle)) title->SetSubstituteStrings({LocalNumber(CHAPTER + 1)}, true);
  // The clamp comes before the cast because a negative count would become a huge unsigned number
  // and show every row. Without a KitManager no row shows.
  const std::size_t levels = kits ? static_cast<std::size_t>(std::max(0, kits->GetChapterChallengeCount(CHAPTER))) : 0;
  for (std::size_t i = 0; i < LEVEL_ROWS; ++i) {
    // The row is whatever object directly holds the tick, so moving the tick deeper in the layout
    // would hide the wrong object.
    engine::GameObject* row = challengeTicks[i] ? challengeTicks[i]->transform().Parent() : nullptr;
    SetActive(row, i < levels);
    // With three levels, rows 0 to 2 are filled and rows 3 and 4 stay hidden; levels beyond
    // LEVEL_ROWS are not listed.
    if (i >= levels) continue;
    const std::int32_t best = score ? score->GetHighScore(CHAPTER, static_cast<std::int32_t>(i)) : 0;
    if (engine::UIText* text = TextOf(challengeChapterHighscores[i])) text->text = LocalNumber(best);
    if (auto* name = On<UILocLabelText>(challengeLevelNames[i]))
      name->SetSubstituteStrings({LocalNumber(static_cast<std::int64_t>(i) + 1)}, true);
    // Exactly one of the two marks is on: a best of 0 gives the cross, 1 or more the tick.
    SetActive(challengeTicks[i], best > 0);
    SetActive(challengeCrosses[i], best <= 0);
  }
}

void UIOfflineLeaderboards::Close() {
  CloseScreen(PanelID::OfflineLeaderboard);
}

}  // namespace popfall
