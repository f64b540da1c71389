// The round's score: points per popped and dropped bubble with the combo,
// rank index and letter, milestone rewards in the final score, and the best
// score per mode in the save cache.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "game/core/ball_types.h"
#include "game/progression/progression_links.h"
#include "game/progression/score_ranking.h"
#include "game/progression/score_tuning.h"

namespace engine {
class GameObject;
}

namespace popfall {

// Reached as MasterManager.ScoreManager. Registers "score" in the state dump
// while it lives; emits {"ev":"score","score":N,"combo":C} on every change.
class ScoreManager : public engine::Component {
 public:
  ScoreManager();
  explicit ScoreManager(ScoreTuning tuning);

  void SetLinks(ProgressionLinks links) { links_ = std::move(links); }
  // Replaces the tuning (from Tuning/score.json); the score is kept.
  void SetTuning(ScoreTuning tuning);

  float ScoreRatio() const { return tuning_.scoreRatio; }
  std::int32_t GetCurrentScore() const { return currentScore_; }
  // currentScore + the point rewards of the milestones reached this round: the final score.
  std::int32_t GetCurrentScorePlusMilestones() const;
  std::int32_t GetPointersPerBubble() const { return tuning_.pointsPerBubble; }
  std::int32_t GetPointersPerBubbleKillLine() const { return tuning_.pointsPerBubbleKillLine; }
  float VirusBonus() const { return tuning_.virusBonusScale; }
  float NullBonus() const { return tuning_.nullBonusScale; }

  // Adds the points of one bubble leaving the grid and returns them, so the
  // floating "+N" text shows exactly what was added.
  std::int32_t PoppedBubble(BallColors color, bool killLine);
  // The points PoppedBubble would add now, without adding them.
  std::int32_t PointsFor(BallColors color, bool killLine) const;
  void UpdateHUD();
  void ResetScore();

  // Endless best for chapter < 0 or level < 0, else that challenge level's best.
  std::int32_t GetHighScore(std::int32_t chapter, std::int32_t level) const;
  std::int32_t GetHighScoreChallenge() const;
  // Stores the final score as the mode's best when it beats it; true when it did.
  bool SetHighScore(bool isChallengeMode);

  std::int32_t GetCurrentRank() const;
  std::int32_t GetCurrentRankPlusMilestones() const;
  std::int32_t GetScoreRank(float score) const;
  std::string GetCurrentRankPlusMilestonesID() const;
  float GetRequiredScore(std::int32_t index) const { return scoreRankings_.GetRequirdScore(index); }
  std::int32_t GetMaxRank() const { return scoreRankings_.GetMaxRank(); }
  const ScoreRanking& scoreRankings() const { return scoreRankings_; }

  // Shows objects[index] and hides the rest; a "+" rank (odd index) also shows its base letter.
  static void EnableCorrectRankObjects(const std::vector<engine::GameObject*>& objects, std::int32_t index);
  static void EnableCorrectRankObjects(const std::vector<engine::Component*>& components, std::int32_t index);

  void Awake() override;
  void OnDestroy() override;

 private:
  void Changed();

  ScoreTuning tuning_;
  ScoreRanking scoreRankings_;
  ProgressionLinks links_;
  std::int32_t currentScore_ = 0;
};

}  // namespace popfall
