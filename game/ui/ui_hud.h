// The in-round HUD: score with its rank bar and bounce, drop timer or turns and
// target, start and resume countdowns, combo and bonus popups, feedback
// messages, warnings, and the ability and power-up buttons.
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/seq/sequence.h"
#include "game/core/loc_ids.h"
#include "game/core/round_types.h"

namespace engine {
class GameObject;
class RectTransform;
class UIText;
}  // namespace engine

namespace popfall {

struct BuiltPanel;
class AbilityFlyout;
class Boost;
class SmoothScore;
class UIBar;
class UILocLabelText;
class UIPopup;

// The panic and proximity warnings: banners that come and go on a change only.
class UIProximityWarning : public engine::Component {
 public:
  UIPopup* warningAnim = nullptr;
  bool isEnabled = false;
  void ToggleWarning(bool enabled);
};

class UIPanicWarning : public engine::Component {
 public:
  UIPopup* panicWarningAnim = nullptr;
  bool isEnabled = false;
  void TogglePanicWarning(bool enabled);
};

class UIHUD : public engine::Component {
 public:
  static constexpr float pointsSliderSpeed = 0.25f;        // ranks per second
  static constexpr float dropTimerFlashThreshold = 0.8f;   // seconds left that read as low
  static constexpr int maxComboStreak = 16;
  static constexpr float lowTurnsThreshold = 5;
  // The score's bounce and swell (the layout's curves, as numbers of the look).
  static constexpr float scoreBounceDuration = 0.3f, scoreScaleUpRange = 400, scoreInflateFadeTime = 0.5f,
                         scoreDeflateTime = 0.35f, SCORE_MAX_INFLATE = 0.25f, SCORE_BOUNCE = 0.12f;

  // --- references from the layout
  engine::GameObject* timerHierarchy = nullptr;
  engine::UIText* timerText = nullptr;
  UIBar* timerSlider = nullptr;
  engine::GameObject* shotsRemainingContainer = nullptr;
  engine::UIText* txtShotsRemaining = nullptr;
  UIBar* sliderChallengeProgress = nullptr;
  engine::RectTransform* scoreContainer = nullptr;
  engine::UIText* scoreText = nullptr;
  SmoothScore* smoothScore = nullptr;
  engine::GameObject* scoreProgressHierarchy = nullptr;
  UIBar* scoreProgressSlider = nullptr;
  engine::UIText* currentRankText = nullptr;
  engine::UIText* targetRankText = nullptr;
  UIPopup* countdownAnim = nullptr;
  UILocLabelText* countdownText = nullptr;
  UIPopup* feedbackTextAnim = nullptr;
  engine::UIText* feedbackMessageText = nullptr;
  UIPopup* multiplierAnim = nullptr;
  engine::RectTransform* multiplierRT = nullptr;
  engine::UIText* multiplierTxt = nullptr;
  UIPopup* bonusAnim = nullptr;
  engine::RectTransform* bonusRT = nullptr;
  UILocLabelText* bonusTxt = nullptr;
  engine::UIText* bonusPointTxt = nullptr;
  engine::GameObject* abilityContainer = nullptr;
  UIBar* abilityFillImage = nullptr;  // the ability meter
  Boost* abilityButton = nullptr;
  AbilityFlyout* abilityFlyout = nullptr;
  engine::GameObject* powerupsHierarchy = nullptr;
  engine::Vec2 comboBoundsMin{200, 560}, comboBoundsMax{880, 1300};  // canvas px, clear of both bands

  // --- state
  std::int32_t currentScore = 0;
  float pointsSliderValue = 0, pointsSliderTargetValue = 0;
  std::int32_t currentRank = 0, targetRank = 1, prevTargetRank = -1;
  bool scoreBouncing = false, scoreInflating = false, scoreDeflating = false;
  float scoreBounceTimer = 0, scoreBounceScaleMult = 1, scoreInflateMult = 1, scoreInflateTimer = 0,
        scoreDeflateStartMult = 1;
  std::int32_t scoreScaleUpStartValue = 0;
  bool canPlayTimerTopBurst = false, timerHolding = false, timerLow = false;
  float timerShown = 0;  // seconds the drop timer reads
  int turnsShown = 0;
  // The round the HUD was last set up for: showing it again mid-round changes nothing.
  int initialisedRound = -1;

  void Bind(const BuiltPanel& built);

  // Runs once per round when the HUD is shown for it.
  void Init();
  void UpdateScoreUI(std::int32_t score);
  void UpdateDropTimer(float progress, float remainingTime);
  void ToggleDropTimerHold(bool holding);
  void UpdateTurnUI(int turn);
  void UpdateChallengeProgress();
  void StartResumeCountdown();
  void StartCountdown();
  void PopMultiplier(int multiplier);
  void DisableMultiplier();
  void SetMultiplierPos(engine::Vec2 canvasPosition);
  void PopBonus(engine::Vec2 canvasPosition, LocIDs messageLocID, std::int32_t points);
  void PopupFeedback(const std::string& message);
  // The ability meter follows the shooter's charge.
  void RefreshAbilityProgress(bool instantly);
  // The button that loads `type`: a power-up's, or the ability button for any ability.
  Boost* GetBoostButton(PowerUpTypes type) const;

  // What the state dump reports: the shown score, the rank index, and the timer or turns.
  std::int32_t ShownScore() const;

  void Update() override;
  void OnDisable() override;

 private:
  void BindPowerButtons(const BuiltPanel& built);
  void UpdateTargetRank();
  void StepScoreScaling(float dt);
  void StepRankBar(float dt);
  void PollRound();
  void ShowChallengeTurnsAndTarget(bool always);
  engine::Sequence IntroCountdown();
  engine::Sequence ChallengeIntro();
  engine::Sequence ResumeCountdown();
  void ShowCountdownText(const char* key, int n);
  engine::SequenceId countdown_;
  int lastCombo_ = 1;
  std::string lastFeedback_;
  float shownAbilityFill_ = -1;
  bool wasPlaying_ = false;
};

}  // namespace popfall
