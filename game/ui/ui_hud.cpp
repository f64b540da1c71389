// The HUD's score, rank bar, timer, countdowns, popups and warnings.
#include "game/ui/ui_hud.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/engine.h"
#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_text.h"
#include "game/core/game_controller.h"
#include "game/core/game_notifiers.h"
#include "game/core/master_manager.h"
#include "game/playfield/level_data.h"
#include "game/playfield/mesh_manager.h"
#include "game/powers/ability_targets.h"
#include "game/powers/power_up_manager.h"
#include "game/progression/character_manager.h"
#include "game/presentation/ui_style.h"
#include "game/progression/score_manager.h"
#include "game/progression/score_ranking.h"
#include "game/services/loc_manager.h"
#include "game/services/ui_loc_label.h"
#include "game/shooting/mainscript.h"
#include "game/ui/back_button.h"
#include "game/ui/boost_button.h"
#include "game/ui/hud_floaters.h"
#include "game/ui/layout_builder.h"
#include "game/ui/widget_access.h"
#include "game/ui/panel.h"
#include "game/ui/rank_label.h"
#include "game/ui/smooth_score.h"
#include "game/ui/ui_bar.h"
#include "game/ui/ui_manager.h"
#include "game/ui/ui_popup.h"

namespace popfall {

namespace {

// Drives the in-round HUD. Bind takes the widgets from the layout and hooks the panel so that Init
// resets the display once per round. Update then runs each frame: PollRound reads the grid, the
// shooter and the level and passes changes to the small display methods, while StepRankBar and
// StepScoreScaling move the rank bar and the score's size along from what UpdateScoreUI set. The
// start and resume countdowns are sequences that share one handle, countdown_, so a new one
// replaces the old.
UIPopup* PopupOn(engine::GameObject* object) {
  if (!object) return nullptr;
  auto* popup = object->AddComponent<UIPopup>();
  // Switched off once the component is attached, so a popup part does not show merely because the
  // layout was built.
  object->SetActive(false);
  return popup;
}

}  // namespace

void UIProximityWarning::ToggleWarning(bool enabled) {
  if (enabled == isEnabled) return;
  isEnabled = enabled;
  if (warningAnim) warningAnim->Play(enabled ? UIPopup::Clip::On : UIPopup::Clip::Off);
}

void UIPanicWarning::TogglePanicWarning(bool enabled) {
  // PollRound passes the state every frame; without this return the clip would be started again
  // each time.
  if (enabled == isEnabled) return;
  isEnabled = enabled;
  if (panicWarningAnim) panicWarningAnim->Play(enabled ? UIPopup::Clip::On : UIPopup::Clip::Off);
}

// Later uses in this class test these pointers for null, so a layout that lacks a part loses that
// part's display and the rest carries on.
void UIHUD::Bind(const BuiltPanel& built) {
  timerHierarchy = built.Ref("timerHierarchy");
  timerText = On<engine::UIText>(built.Ref("timerText"));
  timerSlider = On<UIBar>(built.Ref("timerSlider"));
  shotsRemainingContainer = built.Ref("shotsRemainingContainer");
  txtShotsRemaining = On<engine::UIText>(built.Ref("txtShotsRemaining"));
  sliderChallengeProgress = On<UIBar>(built.Ref("sliderChallengeProgress"));
  scoreContainer = On<engine::RectTransform>(built.Ref("scoreContainer"));
  scoreText = On<engine::UIText>(built.Ref("scoreText"));
  if (scoreText) {
    smoothScore = scoreText->gameObject().AddComponent<SmoothScore>();
    smoothScore->time = ui_style::COUNT_SECONDS;
  }
  scoreProgressHierarchy = built.Ref("scoreProgressHierarchy");
  scoreProgressSlider = On<UIBar>(built.Ref("scoreProgressSlider"));
  // The bar climbs on its own schedule: no extra easing on top.
  if (scoreProgressSlider) scoreProgressSlider->easeSeconds = 0;
  currentRankText = TextOf(built.Ref("currentRank"));
  targetRankText = TextOf(built.Ref("targetRank"));
  if (engine::GameObject* pause = built.Ref("pauseButton")) {
    if (auto* button = pause->GetComponent<engine::Button>()) button->AddOnClick([] { PauseNotifier::PauseRound(); });
    pause->AddComponent<AndroidBackButtonSubscriber>();
  }
  countdownAnim = PopupOn(built.Ref("countdown"));
  countdownText = On<UILocLabelText>(built.Ref("countdownText"));
  feedbackTextAnim = PopupOn(built.Ref("feedbackText"));
  feedbackMessageText = On<engine::UIText>(built.Ref("feedbackMessageText"));
  // One object carries the popup, the rectangle and the text of the multiplier, so all three come
  // from this reference.
  engine::GameObject* multiplier = built.Ref("multiplier");
  multiplierAnim = PopupOn(multiplier);
  multiplierRT = On<engine::RectTransform>(multiplier);
  multiplierTxt = TextOf(multiplier);
  engine::GameObject* bonus = built.Ref("bonus");
  bonusAnim = PopupOn(bonus);
  bonusRT = On<engine::RectTransform>(bonus);
  bonusTxt = On<UILocLabelText>(built.Ref("bonusTxt"));
  bonusPointTxt = On<engine::UIText>(built.Ref("bonusPointTxt"));
  abilityContainer = built.Ref("abilityContainer");
  abilityFillImage = On<UIBar>(built.Ref("abilityFillImage"));
  BindPowerButtons(built);

  if (engine::GameObject* panic = built.Ref("panicWarning")) {
    auto* warning = panic->AddComponent<UIPanicWarning>();
    // The warning sits on the very object PopupOn switches off. That works because it has no
    // Update of its own: it is toggled from outside.
    warning->panicWarningAnim = PopupOn(panic);
    if (UIManager* ui = world().FindComponent<UIManager>(true)) ui->uiPanicWarning = warning;
  }
  if (engine::GameObject* proximity = built.Ref("proximityWarning")) {
    auto* warning = proximity->AddComponent<UIProximityWarning>();
    warning->warningAnim = PopupOn(proximity);
    if (UIManager* ui = world().FindComponent<UIManager>(true)) ui->uiProximityWarning = warning;
  }
  // Compares round numbers each time the panel is enabled. initialisedRound starts at -1, so round
  // 0 runs Init, showing the HUD again in round 0 does not, and round 1 does. The callback holds
  // this, so the HUD must live as long as the panel can call it.
  if (Panel* panel = built.panel) panel->onPanelEnabled.push_back([this] {
    GameController* controller = MasterManager::GameController();
    // Without a controller the round counts as 0, which still differs from -1 and lets the first
    // showing run Init.
    const int round = controller ? controller->roundNumber : 0;
    if (round != initialisedRound) {
      initialisedRound = round;
      Init();
    }
  });
}

// The ability button and the power-up buttons, with the flyout that carries
// each charging pop to the meter and the "+N" of each pop.
void UIHUD::BindPowerButtons(const BuiltPanel& built) {
  if (engine::GameObject* button = built.Ref("abilityButton")) {
    abilityButton = button->AddComponent<Boost>();
    abilityButton->isAbility = true;
    // The ability button has no count label, unlike the power-up buttons below, which pass one.
    abilityButton->Attach(button, nullptr);
    abilityFlyout = gameObject().AddComponent<AbilityFlyout>();
    abilityFlyout->target = button->GetComponent<engine::RectTransform>();
  }
  gameObject().AddComponent<PointsTextUpdater>();
  powerupsHierarchy = built.Ref("powerupsHierarchy");
  // Each row ties a button and its count label in the layout to the power it loads; a further
  // power-up button needs its row here.
  const struct {
    const char* button;
    const char* count;
    PowerUpTypes type;
  } buttons[] = {{"blackHoleButton", "blackHoleCount", PowerUpTypes::BlackHole},
                 {"rainbowButton", "rainbowCount", PowerUpTypes::Rainbow},
                 {"gatlingButton", "gatlingCount", PowerUpTypes::GatlingGun}};
  for (const auto& b : buttons) {
    engine::GameObject* object = built.Ref(b.button);
    if (!object) continue;
    auto* boost = object->AddComponent<Boost>();
    boost->Attach(object, built.Ref(b.count));
    boost->SetPowerUpType(b.type);
    // A power the game cannot load yet has no button rather than a dead one.
    SetActive(object, PowerUpManager::IsLoadable(b.type));
  }
}

Boost* UIHUD::GetBoostButton(PowerUpTypes type) const {
  // Types that are not generic power-ups share the one ability button, whichever ability it holds
  // now. If that button is missing, the search below still runs and gives null when nothing
  // matches.
  if (abilityButton && !IsGenericPowerup(type)) return abilityButton;
  if (!powerupsHierarchy) return nullptr;
  std::vector<Boost*> boosts;
  powerupsHierarchy->GetComponentsInChildren(boosts);
  for (Boost* boost : boosts)
    if (boost->powerUp == type) return boost;
  return nullptr;
}

void UIHUD::Init() {
  currentRank = 0;
  targetRank = 1;
  prevTargetRank = -1;
  // Has to come before UpdateScoreUI below, which measures the score against targetRank.
  UpdateTargetRank();
  ScoreManager* score = MasterManager::ScoreManager();
  // A restarted round carries its score: show what the round starts from.
  currentScore = score ? score->GetCurrentScore() : 0;
  if (smoothScore) smoothScore->SetTargetValue(currentScore, true);
  scoreBouncing = scoreInflating = scoreDeflating = false;
  scoreBounceScaleMult = scoreInflateMult = 1;
  pointsSliderValue = pointsSliderTargetValue = 0;
  if (scoreProgressSlider) scoreProgressSlider->SetValue(0, true);
  // For a carried score the bar's value is set equal to its target, so StepRankBar has nothing
  // left to climb and the bar does not crawl up from zero.
  if (currentScore > 0) {
    UpdateScoreUI(currentScore);
    pointsSliderValue = pointsSliderTargetValue;
  }
  MeshManager* mesh = MasterManager::MeshManager();
  const bool challenge = mesh && mesh->isChallengeMode;
  // The old countdown must stop before its handle is overwritten; after that nothing here could
  // stop it.
  if (countdown_.IsNull() == false) StopSequence(countdown_);
  countdown_ = StartSequence(challenge ? ChallengeIntro() : IntroCountdown(), "Countdown");
  SetActive(shotsRemainingContainer, challenge);
  SetActive(timerHierarchy, !challenge);
  SetActive(scoreProgressHierarchy, !challenge);
  if (challenge) ShowChallengeTurnsAndTarget(true);
  // Draws a full bar in the normal colour: progress 0 fills it, and 0.8 + 1 = 1.8 seconds lies
  // above the low threshold. The call also writes "1.8", so the text is cleared after it, not
  // before.
  UpdateDropTimer(0, dropTimerFlashThreshold + 1);
  if (timerText) timerText->text.clear();
  lastCombo_ = 1;
  // Takes over the shooter's present message as already seen, so PollRound does not pop an old one
  // at the start of the round.
  if (Mainscript* shooter = MasterManager::MainScript()) lastFeedback_ = shooter->LastComboText();
  RefreshAbilityProgress(true);
  // The markers of the last round's pops are no charge for this one.
  if (abilityFlyout) abilityFlyout->Clear();
  if (abilityButton)
    if (CharacterManager* characters = MasterManager::CharacterManager())
      abilityButton->SetPowerUpType(AbilityTypeOf(characters->CurrentCharacter()));
}

void UIHUD::RefreshAbilityProgress(bool instantly) {
  Mainscript* shooter = MasterManager::MainScript();
  // Keeps the value drawn, which PollRound compares with the shooter's to decide whether to
  // redraw. Without a shooter the fill is 0 and the meter is hidden.
  shownAbilityFill_ = shooter ? shooter->AbilityFill() : 0;
  SetActive(abilityContainer, shooter != nullptr);
  if (abilityFillImage) abilityFillImage->SetValue(shownAbilityFill_, instantly);
}

void UIHUD::UpdateTargetRank() {
  ScoreManager* score = MasterManager::ScoreManager();
  if (!score) return;
  currentRank = score->GetCurrentRank();
  const std::int32_t maxRank = score->GetMaxRank();
  // The target is the next rank, capped at the top: with a maximum of 10, rank 9 aims at 10 and
  // rank 10 still aims at 10.
  targetRank = currentRank >= maxRank ? maxRank : currentRank + 1;
  if (currentRankText) currentRankText->text = RankLabelText(currentRank);
  if (targetRankText) targetRankText->text = RankLabelText(targetRank);
  prevTargetRank = targetRank;
}

void UIHUD::UpdateScoreUI(std::int32_t score) {
  currentScore = score;
  ScoreManager* scores = MasterManager::ScoreManager();
  const std::int32_t t = targetRank;
  float base = 0, lower = 0;
  if (scores && t != 0) {
    lower = scores->GetRequiredScore(t - 1);
    base = static_cast<float>(t - 1);
  }
  const float upper = scores ? scores->GetRequiredScore(t) : 0;
  // The bar's target counts in ranks, with the progress inside the rank as the fraction. With
  // target rank 3, thresholds of 1000 and 1500 and a score of 1250, base is 2 and the result is 2
  // + 250 / 500 = 2.5. When the thresholds do not rise, it stays at base, which avoids a division
  // by zero.
  pointsSliderTargetValue = upper > lower ? base + (static_cast<float>(score) - lower) / (upper - lower) : base;
  if (smoothScore) smoothScore->SetTargetValue(score, false);
  scoreBouncing = true;
  scoreBounceTimer = 0;
  scoreInflateTimer = 0;
  // Only the first gain of a run records the starting score. Later gains reset the timer but keep
  // that start, so quick gains add up to a bigger swell. A gain during the deflate begins a new
  // run from scale 1.
  if (!scoreInflating) {
    scoreInflating = true;
    scoreDeflating = false;
    scoreInflateMult = 1;
    scoreScaleUpStartValue = score;
  }
  UpdateTargetRank();
}

std::int32_t UIHUD::ShownScore() const { return smoothScore ? smoothScore->GetCurrentValue() : currentScore; }

void UIHUD::UpdateDropTimer(float progress, float remainingTime) {
  // Progress counts up while the bar drains: 0.25 leaves it at 0.75.
  if (timerSlider) timerSlider->SetValue(1 - progress);
  const bool low = remainingTime <= dropTimerFlashThreshold;
  if (timerText) {
    char text[16];
    std::snprintf(text, sizeof text, "%.1f", std::max(0.0f, remainingTime));
    timerText->text = text;
    // Low time reads as a word-free shape too: the number grows and turns red.
    timerText->color = low ? ui_style::DANGER : ui_style::TEXT_ON_GLASS;
    timerText->fontSize = low ? ui_style::TEXT_TITLE : ui_style::TEXT_HEADING;
  }
  timerLow = low;
  timerShown = std::max(0.0f, remainingTime);
  // A latch: progress of 0.9 or more arms it, and the next value of 0.05 or less fires it once.
  // The frames that follow near zero emit nothing until it is armed again.
  if (progress >= 0.9f) canPlayTimerTopBurst = true;
  if (progress <= 0.05f && canPlayTimerTopBurst) {
    canPlayTimerTopBurst = false;
    engine().trace().Emit("hud_drop");
  }
}

void UIHUD::ToggleDropTimerHold(bool holding) {
  // PollRound calls this every frame, so the bar is recoloured only when the hold begins or ends.
  if (holding == timerHolding) return;
  timerHolding = holding;
  if (timerSlider && timerSlider->fill)
    if (auto* image = timerSlider->fill->gameObject().GetComponent<engine::UIGraphic>())
      image->color = holding ? ui_style::TEXT_MUTED : ui_style::GO;
}

void UIHUD::UpdateTurnUI(int turn) {
  turnsShown = turn;
  if (txtShotsRemaining) {
    txtShotsRemaining->text = std::to_string(turn);
    // The comparison is strict: with a threshold of 5, four turns read as danger and five do not.
    txtShotsRemaining->color = turn < lowTurnsThreshold ? ui_style::DANGER : ui_style::TEXT_ON_GLASS;
  }
}

void UIHUD::UpdateChallengeProgress() {
  MeshManager* mesh = MasterManager::MeshManager();
  if (sliderChallengeProgress && mesh) sliderChallengeProgress->SetValue(1 - mesh->GetChallengeProgress());
}

// The level owns its turns left and the grid its bubbles: the display follows
// them, so every way a turn is spent or given back shows at once.
void UIHUD::ShowChallengeTurnsAndTarget(bool always) {
  const int turns = LevelData::Of(engine()).LimitAmount();
  // Init passes true so that a new round's label is written even if its turns equal the number
  // last shown; PollRound passes false and rewrites it on a change only.
  if (always || turns != turnsShown) UpdateTurnUI(turns);
  UpdateChallengeProgress();
}

void UIHUD::ShowCountdownText(const char* key, int n) {
  if (countdownText) {
    // The key has to be in place before the refresh, which redraws the label for it.
    countdownText->locKey = key;
    countdownText->RefreshText();
  }
  engine().trace().Emit("countdown", {{"n", n}});
}

// With the fallback interval of 1 second, "Ready" comes at 1 s, "Go" at 2 s and the popup leaves
// at 3 s. The popup is already up for the second word, so that one plays Tick instead of On.
engine::Sequence UIHUD::IntroCountdown() {
  MeshManager* mesh = MasterManager::MeshManager();
  const float interval = mesh ? mesh->ResumeCountdownInterval() : 1.0f;
  co_await engine::WaitSeconds(1);
  ShowCountdownText("HUD_Ready", 2);
  if (countdownAnim) countdownAnim->Play(UIPopup::Clip::On);
  co_await engine::WaitSeconds(interval);
  ShowCountdownText("HUD_Go", 1);
  if (countdownAnim) countdownAnim->Play(UIPopup::Clip::Tick);
  co_await engine::WaitSeconds(interval);
  if (countdownAnim) countdownAnim->Play(UIPopup::Clip::Off);
}

engine::Sequence UIHUD::ChallengeIntro() {
  MeshManager* mesh = MasterManager::MeshManager();
  const float interval = mesh ? mesh->ResumeCountdownInterval() : 1.0f;
  // A longer lead-in and a single word: with an interval of 1 second, "Go" comes at 3.5 s and
  // leaves at 4.5 s.
  co_await engine::WaitSeconds(3.5);
  ShowCountdownText("HUD_Go", 1);
  if (countdownAnim) countdownAnim->Play(UIPopup::Clip::On);
  co_await engine::WaitSeconds(interval);
  if (countdownAnim) countdownAnim->Play(UIPopup::Clip::Off);
}

engine::Sequence UIHUD::ResumeCountdown() {
  MeshManager* mesh = MasterManager::MeshManager();
  const float interval = mesh ? mesh->ResumeCountdownInterval() : 1.0f;
  ShowCountdownText("HUD_Go", 1);
  if (countdownAnim) countdownAnim->Play(UIPopup::Clip::On);
  co_await engine::WaitSeconds(interval);
  if (countdownAnim) countdownAnim->Play(UIPopup::Clip::Off);
}

void UIHUD::StartResumeCountdown() {
  if (!gameObject().activeInHierarchy()) return;
  // Two countdowns at once would write the same label, and the older one's Off clip could hide the
  // newer one's text.
  if (!countdown_.IsNull()) StopSequence(countdown_);
  countdown_ = StartSequence(ResumeCountdown(), "ResumeCountdown");
}

void UIHUD::StartCountdown() {
  if (!gameObject().activeInHierarchy()) return;
  if (!countdown_.IsNull()) StopSequence(countdown_);
  countdown_ = StartSequence(IntroCountdown(), "Countdown");
}

void UIHUD::PopMultiplier(int multiplier) {
  if (multiplier < 2) return;
  // The badge grows with the streak and stops at 16: a multiplier of 8 gives t = 0.5 and 110 + 30
  // = 140 a side, while 16 or more gives 170.
  const float t = std::min(1.0f, static_cast<float>(multiplier) / maxComboStreak);
  if (multiplierTxt) multiplierTxt->text = "x" + std::to_string(multiplier);
  if (multiplierAnim) multiplierAnim->Play(UIPopup::Clip::Popup);
  if (multiplierRT) multiplierRT->sizeDelta = {110 + 60 * t, 110 + 60 * t};
}

void UIHUD::DisableMultiplier() {
  if (multiplierAnim) multiplierAnim->Play(UIPopup::Clip::Off);
}

// Clamps the point to the combo bounds so the badge keeps clear of the bands: {950, 400} becomes
// {880, 560}.
void UIHUD::SetMultiplierPos(engine::Vec2 p) {
  if (multiplierRT)
    multiplierRT->anchoredPosition = {std::clamp(p.x, comboBoundsMin.x, comboBoundsMax.x),
                                      std::clamp(p.y, comboBoundsMin.y, comboBoundsMax.y)};
}

void UIHUD::PopBonus(engine::Vec2 p, LocIDs messageLocID, std::int32_t points) {
  if (bonusRT)
    bonusRT->anchoredPosition = {std::clamp(p.x, comboBoundsMin.x, comboBoundsMax.x),
                                 std::clamp(p.y, comboBoundsMin.y, comboBoundsMax.y)};
  // The label is refreshed only when the message differs from the one it already holds.
  if (bonusTxt && bonusTxt->locKey != ToString(messageLocID)) {
    bonusTxt->locKey = ToString(messageLocID);
    bonusTxt->RefreshText();
  }
  // Zero points leave the number blank, so a bonus can show its message alone; 50 reads "+50".
  if (bonusPointTxt) bonusPointTxt->text = points == 0 ? std::string() : "+" + std::to_string(points);
  if (bonusAnim) bonusAnim->Play(UIPopup::Clip::Popup);
}

void UIHUD::PopupFeedback(const std::string& message) {
  // Messages are string-table keys; the player reads them in their language.
  LocManager* loc = LocManager::Instance();
  // With no LocManager the key itself is shown.
  if (feedbackMessageText) feedbackMessageText->text = loc ? loc->Localize(message) : message;
  if (feedbackTextAnim) feedbackTextAnim->Play(UIPopup::Clip::Popup);
}

void UIHUD::StepRankBar(float dt) {
  ScoreManager* score = MasterManager::ScoreManager();
  const float maxRank = score ? static_cast<float>(score->GetMaxRank()) : 0;
  // The bar only climbs. At 0.25 ranks per second a gap of half a rank takes 2 seconds, and the
  // two min calls stop a long frame from passing the top rank or the target. Going back down is
  // left to Init.
  if (pointsSliderValue < pointsSliderTargetValue) {
    pointsSliderValue = std::min(pointsSliderValue + dt * pointsSliderSpeed, maxRank);
    pointsSliderValue = std::min(pointsSliderValue, pointsSliderTargetValue);
  }
  // Shows the fraction alone: 2.5 fills half the bar, and reaching 3 empties it for the next rank.
  // At the top rank it stands at 0.
  if (scoreProgressSlider)
    scoreProgressSlider->SetValue(pointsSliderValue >= maxRank ? 0 : pointsSliderValue - std::floor(pointsSliderValue),
                                  true);
}

void UIHUD::StepScoreScaling(float dt) {
  // Leaving early is fine once all effects are over, because the step that ends the last one still
  // writes its scale of 1 below.
  if (!scoreInflating && !scoreBouncing && !scoreDeflating) return;
  if (scoreBouncing) {
    scoreBounceTimer += dt;
    const float p = scoreBounceTimer / scoreBounceDuration;
    // Half a sine wave: the scale peaks at 1.12 midway, after 0.15 s, and is back at 1 after 0.3
    // s. Capping p at 1 keeps a long frame from swinging it below 1.
    scoreBounceScaleMult = 1 + SCORE_BOUNCE * std::sin(std::min(p, 1.0f) * 3.14159265f);
    if (p >= 1) {
      scoreBouncing = false;
      scoreBounceScaleMult = 1;
    }
  }
  if (scoreInflating) {
    scoreInflateTimer += dt;
    // The swell follows the points gained in this run: from 1000 to 1200 is 200 / 400 = 0.5, a
    // scale of 1.125. From 400 points on it stays at 1.25.
    const float rise = std::clamp(static_cast<float>(currentScore - scoreScaleUpStartValue) / scoreScaleUpRange, 0.0f, 1.0f);
    scoreInflateMult = 1 + SCORE_MAX_INFLATE * rise;
  } else if (scoreDeflating) {
    scoreInflateTimer += dt;
    const float u = std::min(1.0f, scoreInflateTimer / scoreDeflateTime);
    // Slides in a straight line from the scale at which the swell ended back to 1: from 1.125,
    // halfway through gives 1.0625.
    scoreInflateMult = scoreDeflateStartMult + (1 - scoreDeflateStartMult) * u;
  }
  // One timer serves both phases. After 0.5 s without a new gain the swell turns into the deflate,
  // which reaches 1 after 0.35 s and is closed when the timer gets to 0.5 s again.
  if (scoreInflateTimer >= scoreInflateFadeTime) {
    if (scoreInflating) {
      scoreInflating = false;
      scoreDeflating = true;
      scoreDeflateStartMult = scoreInflateMult;
    } else if (scoreDeflating) {
      scoreDeflating = false;
      scoreInflateMult = 1;
    }
    scoreInflateTimer = 0;
  }
  if (scoreContainer) scoreContainer->localScale = {scoreInflateMult * scoreBounceScaleMult, scoreInflateMult * scoreBounceScaleMult};
}

// The round's owners keep the state; the HUD reads what it shows from them.
void UIHUD::PollRound() {
  MeshManager* mesh = MasterManager::MeshManager();
  // The drop timer runs once the start delay is over; until then it stands full.
  if (mesh && !mesh->isChallengeMode && mesh->CanPlay()) {
    // The clamp keeps the bar's value within 0 to 1 even if the grid's progress runs past either
    // end.
    UpdateDropTimer(std::clamp(mesh->dropProgress, 0.0f, 1.0f), mesh->dropSecondsLeft);
    ToggleDropTimerHold(mesh->dropTimerOnHold);
  }
  if (mesh && mesh->isChallengeMode) ShowChallengeTurnsAndTarget(false);
  if (mesh)
    if (UIPanicWarning* panic = UIManager::PanicWarning()) panic->TogglePanicWarning(mesh->panicWarning);
  // The resume countdown follows every pause: the grid's start delay is set again then.
  const bool playing = mesh && mesh->CanPlay();
  if (mesh && !playing && wasPlaying_ && GameController::IsPaused() == false) StartResumeCountdown();
  // Stored after the test above, which therefore sees the last frame's answer: a delay that lasts
  // many frames starts one countdown, not one per frame.
  wasPlaying_ = playing;
  if (Mainscript* shooter = MasterManager::MainScript()) {
    const int combo = shooter->GetComboCapped();
    // Acts on a change only, so a standing combo does not replay its popup; falling below 2 takes
    // the badge away. The fixed position lies inside the combo bounds, so the clamp leaves it as
    // it is.
    if (combo != lastCombo_) {
      if (combo >= 2) {
        SetMultiplierPos({540, 980});
        PopMultiplier(combo);
      } else {
        DisableMultiplier();
      }
      lastCombo_ = combo;
    }
    // An exact comparison of floats works here because shownAbilityFill_ is a copy of the value
    // this same call returned earlier.
    if (shooter->AbilityFill() != shownAbilityFill_) RefreshAbilityProgress(false);
    if (shooter->LastComboText() != lastFeedback_) {
      // An empty text is stored too, though not shown. That lets the same message pop again after
      // it was cleared, while one that merely stays set pops once.
      lastFeedback_ = shooter->LastComboText();
      if (!lastFeedback_.empty()) PopupFeedback(lastFeedback_);
    }
  }
}

void UIHUD::Update() {
  const float dt = time().deltaTime;
  StepRankBar(dt);
  StepScoreScaling(dt);
  PollRound();
}

void UIHUD::OnDisable() {
  // A hidden HUD must not go on counting. Clearing the handle makes later IsNull tests report that
  // no countdown is left to stop.
  if (!countdown_.IsNull()) StopSequence(countdown_);
  countdown_ = {};
}

}  // namespace popfall
