// The end-of-round tally: the score counts up, a bonus card turns for each
// milestone reached and adds its points, the previous or new best shows, the
// rank (or the challenge result) is revealed, and the player continues to the reward.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "engine/scene/component.h"
#include "engine/seq/sequence.h"
#include "game/core/enum_names.h"
#include "game/progression/stat_milestones.h"

namespace engine {
class GameObject;
class UIText;
}  // namespace engine

namespace popfall {

struct BuiltPanel;
class UILocLabelText;
class UIPopup;

#define POPFALL_EOR_STAGES_(X) X(TallyingStats, 0) X(StatsComplete, 1) X(End, 2)
POPFALL_ENUM(EORStages, "UIEOR+EORStages", POPFALL_EOR_STAGES_)
#undef POPFALL_EOR_STAGES_

class UIEOR : public engine::Component {
 public:
  using EORStages = popfall::EORStages;
  static constexpr int BONUS_CARDS = 3;

  // Timings (the layout's, as numbers of the look): real seconds.
  float stageInterval = 0.3f, scoreTickDelay = 0.4f, scoreTickDuration = 1.2f;
  float bonusTickDuration = 0.6f, bonusPostTickDuration = 0.35f;
  float preRankRevealDuration = 0.4f, rankDuration = 0.8f;

  struct BonusCard {
    engine::GameObject* root = nullptr;
    engine::GameObject* icon = nullptr;
    engine::UIText* amount = nullptr;
    UILocLabelText* type = nullptr;
    UIPopup* anim = nullptr;
  };

  engine::UIText* scoreText = nullptr;
  engine::GameObject* highscoreContainer = nullptr;
  engine::GameObject* prevHighscoreHierarchy = nullptr;
  UILocLabelText* prevHighscoreText = nullptr;
  engine::GameObject* newHighscoreHierarchy = nullptr;
  std::array<BonusCard, BONUS_CARDS> bonusObjects{};
  engine::GameObject* rankBadge = nullptr;
  engine::UIText* rankText = nullptr;
  engine::GameObject* challengeComplete = nullptr;
  engine::GameObject* challengeFailed = nullptr;
  UILocLabelText* rankLabel = nullptr;
  engine::GameObject* continueButton = nullptr;
  engine::GameObject* skipHint = nullptr;
  UIPopup* currentRankAnim = nullptr;

  EORStages eorStage = EORStages::TallyingStats;
  bool stageSkipped = false, lockSkipping = false;
  std::int32_t baseScore = 0, finalScore = 0;
  std::int32_t lerpStartScore = 0, lerpTargetScore = 0, lerpCurrentScore = 0;
  std::vector<StatMilestone> milestones;
  int milestoneCount = 0;
  std::int32_t targetRank = 0;

  void Bind(const BuiltPanel& built);
  // Round end, after the best score and statistics are stored and before the score is cleared.
  void BeginEOR();
  // The continue button.
  void ProgressEOR();

  void Update() override;

 private:
  engine::Sequence Tally();
  engine::Sequence SkippableWait(float seconds);
  engine::Sequence Count(float seconds, bool always);
  void CheckSkip();
  void ShowScore(std::int32_t value, bool checkAchievements);
  void PrepareRank(std::int32_t rank);
  void Step(const char* name);
  void RunRewardStage();
  void Finish();
};

}  // namespace popfall
