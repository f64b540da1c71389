// The statistics screen's values, most-played character and hints.
#include "game/ui/ui_stats.h"

#include <string>

#include "engine/engine.h"
#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "game/core/master_manager.h"
#include "game/progression/character_catalogue.h"
#include "game/progression/character_manager.h"
#include "game/progression/score_manager.h"
#include "game/progression/stats_manager.h"
#include "game/services/ui_loc_label.h"
#include "game/ui/back_button.h"
#include "game/ui/layout_builder.h"
#include "game/ui/panel_manager.h"
#include "game/ui/widget_access.h"

namespace popfall {

namespace {

// Row keys of the layout and their hints, in screen order: the endless best, then StatTypes order.
constexpr const char* ROW_KEYS[UIStats::ROW_COUNT] = {"HighScore", "HighestCombo", "BubblesDropped",
                                                      "LargestPop", "CloseCall", "WallBounce"};
// Indexed by the same row number as ROW_KEYS, so both lists must keep one order: index 2 is
// BubblesDropped in each.
constexpr const char* HINT_KEYS[UIStats::ROW_COUNT] = {
    "Stats_BestScore_Desc", "EOR_Bonus_HighCombo_Desc", "EOR_Bonus_BubblesDropped_Desc",
    "EOR_Bonus_LargestPop_Desc", "EOR_Bonus_CloseCalls_Desc", "EOR_Bonus_WallBounces_Desc"};

// Only on a change, so an open screen is not re-laid out every time it shows.
void Write(engine::GameObject* label, const std::string& text) {
  if (engine::UIText* t = TextOf(label); t && t->text != text) t->text = text;
}

// Gives 0 when the manager behind the row is missing, so the screen still shows a number.
std::int32_t RowValue(std::size_t row) {
  if (row == 0) {
    ScoreManager* score = MasterManager::ScoreManager();
    return score ? score->GetHighScore(-1, -1) : 0;
  }
  StatsManager* stats = MasterManager::StatsManager();
  // Row 0 is taken by the endless best, so row 1 reads StatTypes value 0 and row 5 reads value 4.
  // Reordering the enum would put values under the wrong rows.
  return stats ? stats->GetStatValueHighest(static_cast<StatTypes>(row - 1)) : 0;
}

}  // namespace

void UIStats::Bind(const BuiltPanel& built) {
  txtMostPlayedPercent = built.Ref("txtMostPlayedPercent");
  characterName = built.Ref("characterName");
  imgCharacterPortrait = built.Ref("imgCharacterPortrait");
  statHint = built.Ref("statHint");
  txtStatDescription = built.Ref("txtStatDescription");
  leaderboardButton = built.Ref("leaderboardButton");
  closeButton = built.Ref("closeButton");
  for (std::size_t i = 0; i < ROW_COUNT; ++i) {
    milestoneValues[i] = built.Ref(std::string("statValue.") + ROW_KEYS[i]);
    statButtons[i] = built.Ref(std::string("statButton.") + ROW_KEYS[i]);
    // The index is captured by value, so each button keeps its own row after the loop has moved
    // on.
    OnClick(statButtons[i], [this, i] { StatButtonPressed(i); });
  }
  OnClick(leaderboardButton, [this] { ShowLeaderboard(); });
  OnClick(closeButton, [this] { Close(); });
  if (closeButton) closeButton->AddComponent<AndroidBackButtonSubscriber>();
}

void UIStats::OnEnable() {
  // Close leaves an open hint as it is, so without this reset the screen would come back with the
  // old hint still showing.
  statHintOpen = false;
  SetActive(statHint, false);
  ShowBests();
  ShowMostPlayed();
}

void UIStats::ShowBests() {
  for (std::size_t i = 0; i < ROW_COUNT; ++i) Write(milestoneValues[i], LocalNumber(RowValue(i)));
}

void UIStats::ShowMostPlayed() {
  const Characters most = StatsManager::GetMostUsedCharacter();
  // Written before the winner check, so the percentage is refreshed even when there is no
  // most-played character.
  Write(txtMostPlayedPercent, LocalNumber(StatsManager::GetMostUsedCharacterPercent()) + "%");
  // With no winner the name and portrait are hidden, so those of an earlier character cannot
  // linger.
  const bool winner = most != Characters::NONE;
  SetActive(characterName, winner);
  SetActive(imgCharacterPortrait, winner);
  if (!winner) return;
  CharacterManager* characters = MasterManager::CharacterManager();
  const CharacterCatalogue* catalogue = characters ? characters->Catalogue() : nullptr;
  // Only the name needs the catalogue; the portrait path is built from the character id alone.
  if (auto* name = On<UILocLabelText>(characterName); name && catalogue)
    if (const CharacterData* row = catalogue->Find(most)) name->SetLocID(row->name);
  if (auto* portrait = On<engine::UIImage>(imgCharacterPortrait))
    portrait->SetSprite(CharacterCatalogue::PortraitSpritePath(most));
}

void UIStats::StatButtonPressed(std::size_t index) {
  if (index >= ROW_COUNT || !statHint || !statButtons[index]) return;
  auto* hint = statHint->GetComponent<engine::RectTransform>();
  auto* row = statButtons[index]->GetComponent<engine::RectTransform>();
  // The row's position is relative to its list, so the list's own y is added to it. With the list
  // at 200, the row at 150 and a height of 80, the hint goes to 200 + 150 - 40 = 310.
  engine::RectTransform* list = row ? row->ParentRect() : nullptr;
  // The hint stands on the row's top edge, wherever the list has put the row.
  if (hint && row && list)
    hint->anchoredPosition.y = list->anchoredPosition.y + row->anchoredPosition.y - row->sizeDelta.y / 2;
  if (auto* text = On<UILocLabelText>(txtStatDescription)) {
    text->locKey = HINT_KEYS[index];
    text->RefreshText();
  }
  SetActive(statHint, true);
  statHintOpen = true;
  // All rows share one hint, so a tap on another row moves it and starts the full time again.
  hintTimer = hintHideTime;
  PlayUISound("UI_Click", true);
}

void UIStats::Update() {
  if (!statHintOpen) return;
  // Unscaled time keeps the countdown running at real speed when the game's time scale changes.
  hintTimer -= time().unscaledDeltaTime;
  if (hintTimer > 0) return;
  statHintOpen = false;
  SetActive(statHint, false);
}

void UIStats::ShowLeaderboard() {
  if (PanelManager* panels = PanelManager::Instance()) panels->EnableScreen(PanelID::OfflineLeaderboard);
}

void UIStats::Close() {
  CloseScreen(PanelID::Stats);
}

}  // namespace popfall
