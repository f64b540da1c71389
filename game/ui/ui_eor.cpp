// The tally sequence and its skip.
#include "game/ui/ui_eor.h"

#include "engine/core/log.h"
#include "engine/engine.h"
#include "engine/input/input.h"
#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "game/core/game_controller.h"
#include "game/core/master_manager.h"
#include "game/playfield/kit_manager.h"
#include "game/playfield/mesh_manager.h"
#include "game/presentation/background_manager.h"
#include "game/presentation/sound_manager.h"
#include "game/progression/character_manager.h"
#include "game/progression/game_center_manager.h"
#include "game/progression/score_manager.h"
#include "game/progression/score_ranking.h"
#include "game/progression/stats_manager.h"
#include "game/services/loc_manager.h"
#include "game/services/loc_numbers.h"
#include "game/services/ui_loc_label.h"
#include "game/ui/layout_builder.h"
#include "game/ui/widget_access.h"
#include "game/ui/panel_manager.h"
#include "game/ui/rank_label.h"
#include "game/ui/ui_popup.h"
#include "game/ui/ui_reward.h"
#include "game/ui/ui_manager.h"

namespace popfall {

namespace {

// Asked afresh at each use, not stored at the start of the tally. Without a mesh manager the round
// counts as a normal one.
bool ChallengeMode() {
  MeshManager* mesh = MasterManager::MeshManager();
  return mesh && mesh->isChallengeMode;
}

constexpr const char* TICKS[] = {"SFX_ScoreTick_Charge", "SFX_ScoreTick_Tick", "SFX_ScoreTick_Thunder"};

}  // namespace

// Call once per panel: every call adds another UIPopup to each card and another listener to the
// continue button.
void UIEOR::Bind(const BuiltPanel& built) {
  scoreText = On<engine::UIText>(built.Ref("scoreText"));
  highscoreContainer = built.Ref("highscoreContainer");
  prevHighscoreHierarchy = built.Ref("prevHighscoreHierarchy");
  prevHighscoreText = On<UILocLabelText>(built.Ref("prevHighscoreText"));
  newHighscoreHierarchy = built.Ref("newHighscoreHierarchy");
  for (int i = 0; i < BONUS_CARDS; ++i) {
    // The layout's names are built from the index: card 0 uses bonus0, bonus0Icon, bonus0Amount
    // and bonus0Type. Raising BONUS_CARDS therefore needs matching widgets in the layout.
    const std::string n = "bonus" + std::to_string(i);
    BonusCard& card = bonusObjects[static_cast<std::size_t>(i)];
    card.root = built.Ref(n);
    card.icon = built.Ref(n + "Icon");
    card.amount = On<engine::UIText>(built.Ref(n + "Amount"));
    card.type = On<UILocLabelText>(built.Ref(n + "Type"));
    if (card.root) card.anim = card.root->AddComponent<UIPopup>();
    if (card.anim) card.anim->unscaled = true;
  }
  rankBadge = built.Ref("rankBadge");
  rankText = TextOf(rankBadge);
  challengeComplete = built.Ref("challengeComplete");
  challengeFailed = built.Ref("challengeFailed");
  rankLabel = On<UILocLabelText>(built.Ref("rankLabel"));
  continueButton = built.Ref("continueButton");
  skipHint = built.Ref("skipHint");
  if (auto* button = On<engine::Button>(continueButton)) button->AddOnClick([this] { ProgressEOR(); });
}

// Leaves a trace event per stage, so the order of the tally can be followed from outside, a skip
// included.
void UIEOR::Step(const char* name) { engine().trace().Emit("tally_step", {{"step", name}}); }

// Settles every result before the first frame of the tally: base score, milestones, final score
// and rank. The sequence then only presents them, so skipping changes what the player watches but
// not the rank or the reward.
void UIEOR::BeginEOR() {
  eorStage = EORStages::TallyingStats;
  stageSkipped = lockSkipping = false;
  ScoreManager* score = MasterManager::ScoreManager();
  baseScore = lerpTargetScore = score ? score->GetCurrentScore() : 0;
  lerpStartScore = lerpCurrentScore = 0;
  if (scoreText) scoreText->text = LocalNumber(0);
  SetActive(highscoreContainer, false);
  SetActive(prevHighscoreHierarchy, false);
  SetActive(newHighscoreHierarchy, false);
  StatsManager* stats = MasterManager::StatsManager();
  // Kept in a member because Tally reads the milestones over many frames after this call has
  // returned.
  milestones = stats ? stats->GetReachedMilestones() : std::vector<StatMilestone>{};
  milestoneCount = static_cast<int>(milestones.size());
  finalScore = baseScore;
  for (int i = 0; i < BONUS_CARDS; ++i) {
    BonusCard& card = bonusObjects[static_cast<std::size_t>(i)];
    // Unturned cards wait face down: shown only once their milestone is counted.
    SetActive(card.root, false);
    // Cards beyond the milestone count are still hidden above, which clears what an earlier round
    // left showing.
    if (i >= milestoneCount) continue;
    const StatMilestone& m = milestones[static_cast<std::size_t>(i)];
    if (card.amount) card.amount->text = LocalNumber(m.pointReward, true);
    const StatCollection* collection = stats ? stats->GetStatCollection(m.statType) : nullptr;
    if (card.type && collection) {
      card.type->locKey = ToString(collection->label);
      card.type->RefreshText();
    }
    // The sprite path ends in the enum's own name, so renaming a stat type also means renaming its
    // sprite.
    if (auto* image = On<engine::UIImage>(card.icon)) image->SetSprite("UI/StatBonus/StatBonus_" + ToString(m.statType));
  }
  // Sums every milestone, even those past the last card. With a base of 1000 and four milestones
  // of 100, the three cards count to 1300 while finalScore is 1400.
  for (const StatMilestone& m : milestones) finalScore += m.pointReward;
  targetRank = score ? score->GetScoreRank(static_cast<float>(finalScore)) : 0;
  SetActive(continueButton, false);
  SetActive(skipHint, true);
  SetActive(rankBadge, false);
  SetActive(challengeComplete, false);
  SetActive(challengeFailed, false);
  SetActive(rankLabel ? &rankLabel->gameObject() : nullptr, false);
  if (CharacterManager* characters = MasterManager::CharacterManager())
    characters->SetCharacterLocation(CharacterLocations::EOR);
  if (BackgroundManager* backgrounds = MasterManager::BackgroundManager()) backgrounds->SetBackground(BackgroundIDs::EOR);
  if (PanelManager* panels = PanelManager::Instance()) {
    if (panels->IsScreenEnabled(PanelID::GameOverlay)) panels->DisableScreen(PanelID::GameOverlay);
    panels->EnableScreen(PanelID::EOR);
  }
  // Started last, since Tally relies on the scores, flags and hidden widgets set above.
  StartSequence(Tally(), "Tally");
}

// A press counts as a skip once, and only while tallying and before the lock that Tally sets at
// the best score stage. Tally is not stopped: it runs on to the continue button with its waits cut
// short.
void UIEOR::CheckSkip() {
  if (eorStage != EORStages::TallyingStats || lockSkipping || stageSkipped) return;
  if (!engine::Input::Of(engine()).PointerBegan()) return;
  stageSkipped = true;
  eorStage = EORStages::StatsComplete;
  Step("skip");
}

void UIEOR::Update() { CheckSkip(); }

// Uses unscaled time, so the tally keeps its pace whatever the time scale. After a skip it returns
// without waiting for a frame.
engine::Sequence UIEOR::SkippableWait(float seconds) {
  float t = 0;
  while (t < seconds && !stageSkipped) {
    co_await engine::NextFrame();
    t += time().unscaledDeltaTime;
  }
}

// Counts lerpStartScore -> lerpTargetScore; `always` sets the target even after a skip.
engine::Sequence UIEOR::Count(float seconds, bool always) {
  // The flag matters only when the skip came before this call. A skip in the middle of a count
  // shows the target in either case.
  if (stageSkipped) {
    if (always) ShowScore(lerpTargetScore, true);
    co_return;
  }
  float t = 0;
  while (t < seconds) {
    co_await engine::NextFrame();
    t += time().unscaledDeltaTime;
    if (stageSkipped) {
      ShowScore(lerpTargetScore, true);
      co_return;
    }
    // The share of the time passed, capped at 1 so a long frame cannot overshoot. From 0 to 1000
    // in 1.2 seconds, 0.3 seconds in gives p = 0.25 and shows 250.
    const float p = std::min(1.0f, t / seconds);
    ShowScore(static_cast<std::int32_t>(static_cast<float>(lerpStartScore) +
                                        static_cast<float>(lerpTargetScore - lerpStartScore) * p),
              true);
  }
  // Sets the exact target, as the float steps above are truncated and may be rounded for large
  // scores. It also covers a duration of zero, where the loop never runs.
  ShowScore(lerpTargetScore, true);
}

// Also records the value in lerpCurrentScore, from which the next bonus card works out its target.
// Calls that only settle a number already counted pass false and leave the achievements alone.
void UIEOR::ShowScore(std::int32_t value, bool checkAchievements) {
  lerpCurrentScore = value;
  if (scoreText) scoreText->text = LocalNumber(value);
  if (!checkAchievements) return;
  GameCenterManager* achievements = MasterManager::GameCenterManager();
  if (!achievements) return;
  if (value > 10000 && value < 20000) achievements->UnlockAchievement(Achievements::Score10k);
  if (value > 20000) achievements->UnlockAchievement(Achievements::Score20k);
}

// Picks the popup that the reveal stage will play. A challenge shows its win or fail badge and
// leaves the rank texts untouched; other rounds fill in the badge and label.
void UIEOR::PrepareRank(std::int32_t rank) {
  if (ChallengeMode()) {
    GameController* controller = MasterManager::GameController();
    const bool complete = controller && controller->GetChallengeWinState();
    currentRankAnim = On<UIPopup>(complete ? challengeComplete : challengeFailed);
    return;
  }
  if (rankText) rankText->text = RankLabelText(rank);
  if (rankLabel) {
    rankLabel->SetSubstituteStrings({RankLabelText(rank)}, false);
    rankLabel->RefreshText();
  }
  currentRankAnim = On<UIPopup>(rankBadge);
}

engine::Sequence UIEOR::Tally() {
  // 1: the rank to reveal, then the delay before the count.
  Step("prepare");
  // The popups must exist before PrepareRank, which looks one up on the chosen badge; without it
  // there would be nothing to play at the reveal. The check keeps later rounds from adding a
  // second one.
  for (engine::GameObject* badge : {rankBadge, challengeComplete, challengeFailed})
    if (badge && !badge->GetComponent<UIPopup>()) badge->AddComponent<UIPopup>()->unscaled = true;
  PrepareRank(targetRank);
  co_await SkippableWait(scoreTickDelay);
  // 2: the round's score.
  Step("score");
  // The tick sounds get true here and false once Count has returned, whether it ran its time or
  // was skipped.
  for (const char* tick : TICKS) PlayUISound(tick, !stageSkipped);
  co_await Count(scoreTickDuration, true);
  // 3
  for (const char* tick : TICKS) PlayUISound(tick, false);
  co_await SkippableWait(stageInterval);
  // 4: a card for each milestone, its points added.
  for (int i = 0; i < milestoneCount && i < BONUS_CARDS; ++i) {
    Step("bonus");
    BonusCard& card = bonusObjects[static_cast<std::size_t>(i)];
    if (card.anim) card.anim->Play(UIPopup::Clip::On);
    PlayUISound("SFX_ScoreTick_CardFlip", !stageSkipped);
    // Each card starts where the last one ended. From 1000 with rewards of 200 and 300, the first
    // counts 1000 to 1200 and the second 1200 to 1500.
    lerpStartScore = lerpTargetScore;
    lerpTargetScore = lerpCurrentScore + milestones[static_cast<std::size_t>(i)].pointReward;
    co_await Count(bonusTickDuration, false);
    // After an earlier skip Count shows nothing, so this line is what moves lerpCurrentScore on
    // for the next card.
    ShowScore(lerpTargetScore, false);
    co_await SkippableWait(bonusPostTickDuration);
  }
  // Brings in the points of milestones that had no card.
  ShowScore(finalScore, false);
  // 5: the best score of the mode.
  Step("highscore");
  ScoreManager* score = MasterManager::ScoreManager();
  GameController* controller = MasterManager::GameController();
  const bool newBest = controller && controller->GetReachedNewHighscore();
  // The best is already stored when the tally begins, so this is the standing best, this round
  // included.
  const std::int32_t best = score ? (ChallengeMode() ? score->GetHighScoreChallenge() : score->GetHighScore(-1, -1)) : 0;
  SetActive(highscoreContainer, true);
  SetActive(prevHighscoreHierarchy, !newBest);
  SetActive(newHighscoreHierarchy, newBest);
  if (prevHighscoreText) prevHighscoreText->SetSubstituteStrings({LocalNumber(best)}, true);
  if (!stageSkipped) {
    // From here on a press no longer skips. A player who has not skipped by now sees the grade and
    // rank at full length, which is why the remaining waits are plain ones.
    lockSkipping = true;
    SetActive(skipHint, false);
    co_await engine::WaitRealSeconds(bonusPostTickDuration);
  }
  SetActive(skipHint, false);
  // 6: the grade and its achievements.
  Step("grade");
  // Two ranks make one grade: ranks 0 and 1 give 0 (D), 6 and 7 give 3 (A), 8 and 9 give 4 (S).
  const std::int32_t grade = (score ? score->GetScoreRank(static_cast<float>(finalScore)) : 0) / 2;
  static constexpr const char* GRADE_SOUNDS[] = {"UI_EOR_Grade_D", "UI_EOR_Grade_C", "UI_EOR_Grade_B", "UI_EOR_Grade_A",
                                                 "UI_EOR_Grade_S"};
  // Outside the skip check below, so skipping costs the player the grade's sound but not its
  // achievement.
  if (GameCenterManager* achievements = MasterManager::GameCenterManager()) {
    if (grade == 3) achievements->UnlockAchievement(Achievements::RankA);
    if (grade == 4) achievements->UnlockAchievement(Achievements::RankS);
  }
  if (!stageSkipped) {
    if (grade >= 0 && grade <= 4) PlayUISound(GRADE_SOUNDS[grade], true);
    co_await engine::WaitRealSeconds(preRankRevealDuration);
  }
  // 7: the reveal.
  Step("rank");
  if (currentRankAnim) currentRankAnim->Play(UIPopup::Clip::On);
  SetActive(rankLabel && !ChallengeMode() ? &rankLabel->gameObject() : nullptr, true);
  if (!stageSkipped) co_await engine::WaitRealSeconds(rankDuration);
  // 8: the continue button, and the character's line.
  eorStage = EORStages::StatsComplete;
  Step("continue");
  // Showing the button is what lets ProgressEOR act; the stage alone is not enough.
  SetActive(continueButton, true);
  // Ranks below 2 are grade D and get the game over line.
  if (CharacterManager* characters = MasterManager::CharacterManager())
    characters->PlayVO(targetRank < 2 ? CharacterVO::GameOver : CharacterVO::EOR);
  // Holds the sequence until ProgressEOR sets End, with no time limit.
  co_await engine::WaitUntil([this] { return eorStage == EORStages::End; });
  // 9
  Step("reward");
  RunRewardStage();
}

// A skip sets StatsComplete while the button is still hidden, so the button must be checked too,
// or the tally could end before the rank is revealed.
void UIEOR::ProgressEOR() {
  if (eorStage == EORStages::StatsComplete && continueButton && continueButton->activeSelf())
    eorStage = EORStages::End;
}

void UIEOR::RunRewardStage() {
  UIReward* reward = UIManager::Reward();
  ScoreManager* score = MasterManager::ScoreManager();
  const bool challenge = ChallengeMode();
  // Whole tokens only: 2500 points at a ratio of 1000 give 2. A ratio of zero or less gives none,
  // which also avoids dividing by zero.
  const std::int32_t tokens =
      score && score->ScoreRatio() > 0 ? static_cast<std::int32_t>(static_cast<double>(finalScore) / score->ScoreRatio()) : 0;
  if (PanelManager* panels = PanelManager::Instance(); panels && panels->IsScreenEnabled(PanelID::EOR))
    panels->DisableScreen(PanelID::EOR);
  if (challenge) {
    // A level won for the first time shows its reward; the screen claims it.
    KitManager* kits = MasterManager::KitManager();
    // With nothing to claim, the reward screen is passed over and the round finishes directly.
    if (!reward || !kits || !kits->IsCurrentChallengeComplete() || kits->IsCurrentChallengeRewardClaimed()) {
      Finish();
      return;
    }
    reward->BeginReward(true, ChallengeRewardType(kits->GetCurrentChallengeRewardType()),
                        kits->GetCurrentChallengeRewardCharacter(), kits->GetCurrentChallengeRewardTokens(),
                        [this] { Finish(); });
    return;
  }
  if (!reward || finalScore < 1 || tokens < 1) {
    Finish();
    return;
  }
  // Finish is handed over as the callback, so the round is not closed here while the reward is
  // showing.
  reward->BeginReward(false, RewardTypes::Currency, Characters::NONE, tokens, [this] { Finish(); });
}

// OnQuit runs before the onEORFinished hook, so listeners are called after the controller has
// handled the quit.
void UIEOR::Finish() {
  Step("finish");
  GameController* controller = MasterManager::GameController();
  if (!controller) return;
  controller->OnQuit(ChallengeMode());
  if (controller->onEORFinished) controller->onEORFinished();
}

}  // namespace popfall
