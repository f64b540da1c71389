// The level popup: what the level holds for the player, and its start.
#include "game/ui/ui_challenge_popup.h"

#include "engine/core/log.h"
#include "engine/engine.h"
#include "engine/res/resources.h"
#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "game/core/game_controller.h"
#include "game/core/master_manager.h"
#include "game/playfield/kit_manager.h"
#include "game/progression/character_manager.h"
#include "game/progression/game_center_manager.h"
#include "game/services/ui_loc_label.h"
#include "game/ui/energy_offer_popup.h"
#include "game/ui/game_flow.h"
#include "game/ui/layout_builder.h"
#include "game/ui/panel_manager.h"
#include "game/ui/rank_label.h"
#include "game/ui/ui_challenge_select.h"
#include "game/ui/ui_manager.h"
#include "game/ui/widget_access.h"

namespace popfall {

namespace {

// Fills the level popup from the kit manager's records and starts the level. Bind connects the
// widgets once they are built; Init then sets the level and clears the started flag on each
// opening. A start passes the energy check and the map's own start before it closes the menus and
// begins the round, and a refusal by either leaves the popup open and its button usable. Panels
// are closed only if they exist, are enabled and aren't already leaving.
void Hide(PanelManager& panels, PanelID id) {
  if (panels.GetPanel(id) && panels.IsScreenEnabled(id) && !panels.IsLeaving(id)) panels.DisableScreen(id);
}

}  // namespace

void UIChallengePopup::Bind(const BuiltPanel& built) {
  labelChallengeName = On<UILocLabelText>(built.Ref("labelChallengeName"));
  labelChapterName = On<UILocLabelText>(built.Ref("labelChapterName"));
  completedHierarchy = built.Ref("completedHierarchy");
  rewardHierarchy = built.Ref("rewardHierarchy");
  txtHighscore = On<engine::UIText>(built.Ref("txtHighscore"));
  rankBadge = built.Ref("rankBadge");
  imgRewardIcon = On<engine::UIImage>(built.Ref("imgRewardIcon"));
  labelRewardTitle = On<UILocLabelText>(built.Ref("labelRewardTitle"));
  labelRewardAmount = On<engine::UIText>(built.Ref("labelRewardAmount"));
  startButton = built.Ref("startButton");
  leaderboardButton = built.Ref("leaderboardButton");
  OnClick(startButton, [this] { StartChallengeGame(); });
  OnClick(leaderboardButton, [this] { ShowLeaderboard(); });
  closeButton = built.Ref("closeButton");
  OnClick(closeButton, [this] { Close(); });
}

void UIChallengePopup::Init(int chapter, int level) {
  currentChapterIndex = chapter;
  currentChallengeIndex = level;
  started_ = false;
  // Chapter and level count from 0 inside the game and from 1 on the screen: chapter 0, level 4
  // reads 1 and 5.
  if (labelChallengeName) labelChallengeName->SetSubstituteStrings({LocalNumber(level + 1)}, true);
  if (labelChapterName) labelChapterName->SetSubstituteStrings({LocalNumber(chapter + 1)}, true);
  const KitManager* kits = MasterManager::KitManager();
  // Without a kit manager only the two headings are updated; the rest of the popup keeps its last
  // content.
  if (!kits) return;
  const bool complete = kits->IsChallengeComplete(chapter, level);
  SetActive(completedHierarchy, complete);
  // The two blocks exclude each other, and the branches below fill just the one that is shown.
  SetActive(rewardHierarchy, !complete);
  if (complete) {
    if (txtHighscore) txtHighscore->text = LocalNumber(kits->GetChallengeHighScore(chapter, level));
    if (engine::UIText* letter = TextOf(rankBadge)) letter->text = RankLabelText(kits->GetChallengeRank(chapter, level));
  } else if (kits->GetCurrentChallengeRewardType(chapter, level) == RewardType::Character) {
    const Characters character = kits->GetCurrentChallengeRewardCharacter(chapter, level);
    const CharacterManager* characters = MasterManager::CharacterManager();
    const CharacterData* data = characters && characters->Catalogue() ? characters->Catalogue()->Find(character) : nullptr;
    if (labelRewardTitle && data) {
      labelRewardTitle->locKey = ToString(data->name);
      labelRewardTitle->SetSubstituteStrings({}, true);
    }
    // The sprite is looked up first, so a character with no portrait gets the star rather than a
    // missing image.
    const std::string portrait = CharacterCatalogue::PortraitSpritePath(character);
    if (imgRewardIcon)
      imgRewardIcon->SetSprite(engine().Service<engine::Resources>().HasSprite(portrait) ? portrait : "UI/Icons/Star");
    // A character has no count to show, so the amount label is switched off here as well.
    SetActive(labelRewardAmount ? &labelRewardAmount->gameObject() : nullptr, false);
  } else {
    const std::string amount = "x" + LocalNumber(kits->GetCurrentChallengeRewardTokens(chapter, level));
    if (labelRewardTitle) {
      // The title is shared by both kinds of reward, so its key must be set again after a
      // character's name has been in it.
      labelRewardTitle->locKey = "General_Value";
      labelRewardTitle->SetSubstituteStrings({amount}, true);
    }
    if (imgRewardIcon) imgRewardIcon->SetSprite("UI/Icons/Token");
    // The count is the title already; the caption below says what the coins are.
    SetActive(labelRewardAmount ? &labelRewardAmount->gameObject() : nullptr, false);
  }
  // The level's leaderboard is a screen of its own; without it the button would lead nowhere.
  PanelManager* panels = PanelManager::Instance();
  SetActive(leaderboardButton, panels && panels->GetPanel(PanelID::OfflineLeaderboard));
}

void UIChallengePopup::StartChallengeGame() {
  // A second press after a successful start ends here, before the energy check or the map is
  // touched again.
  if (started_) return;
  CharacterManager* characters = MasterManager::CharacterManager();
  // The flag is still clear on this path, so the offer's callback can run this method from the
  // top, energy check included.
  if (characters && !characters->CanStartRound()) {
    PlayUISound("SFX_ComboFail", true);
    // A refill bought here is the player asking for this level: it starts.
    ShowEnergyOffer([this] { StartChallengeGame(); });
    return;
  }
  UIChallengeSelect* map = UIManager::ChallengeSelect();
  // No level selected: nothing starts and nothing is spent.
  if (!map || !map->StartChallengeGame()) return;
  // Set only once the map has accepted the start. Set any earlier, a refused start would leave the
  // button dead until the next Init.
  started_ = true;
  if (PanelManager* panels = PanelManager::Instance()) {
    // Both menu screens are told to close before the round begins, the popup first and then the
    // map beneath it.
    Hide(*panels, PanelID::Challenge);
    Hide(*panels, PanelID::ChallengeSelect);
  }
  LeaveMenusForRound();
  if (characters) characters->UpdateCurrentCharacterPlayingTimeLeft();
  if (GameController* controller = MasterManager::GameController()) controller->BeginGame();
}

void UIChallengePopup::RestartChallengeGame() {
  // The start itself reads the map's selection; the copies here are what ShowLeaderboard uses, so
  // they are brought into line with it.
  if (UIChallengeSelect* map = UIManager::ChallengeSelect()) {
    currentChapterIndex = map->selectedChapter;
    currentChallengeIndex = map->selectedIndex;
  }
  // The round being restarted left the flag set, and StartChallengeGame would return at once
  // without this.
  started_ = false;
  StartChallengeGame();
}

void UIChallengePopup::ShowLeaderboard() {
  if (KitManager* kits = MasterManager::KitManager()) {
    // The call that opens the board takes no level, so the popup's level is stored in the kit
    // manager first.
    kits->SetChallangeChapter(currentChapterIndex);
    kits->SetChallangeIndex(currentChallengeIndex);
  }
  if (GameCenterManager* board = MasterManager::GameCenterManager()) board->ShowLeaderBoard();
}

void UIChallengePopup::Close() {
  PlayUISound("UI_Back", true);
  // A press while the popup is already leaving repeats the sound but doesn't close it twice.
  if (PanelManager* panels = PanelManager::Instance()) Hide(*panels, PanelID::Challenge);
}

}  // namespace popfall
