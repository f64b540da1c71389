// Points per bubble, ranks, final score with milestones, and the best score per mode.
#include "game/progression/score_manager.h"

#include "engine/core/int_math.h"

#include <cmath>

#include "engine/engine.h"
#include "engine/scene/game_object.h"
#include "game/progression/stats_manager.h"
#include "game/services/save_handler.h"
#include "game/services/save_keys.h"

namespace popfall {

// Keeps the running score of a round and derives ranks and saved bests from it. A popped bubble is
// priced from the tuning, the combo and the character's traits, added with saturation, then sent
// to the HUD and the trace. The final score adds the milestone rewards on top without storing
// them, and both the best score and the end rank use that sum. Other managers are reached through
// links, and an empty link falls back to a neutral value.
ScoreManager::ScoreManager() : ScoreManager(ScoreTuning{}) {}

// The ranking reads tuning_, not the moved-from parameter, so tuning_ must stay declared before
// scoreRankings_ in the class.
ScoreManager::ScoreManager(ScoreTuning tuning)
    : tuning_(std::move(tuning)), scoreRankings_(tuning_.rankRequirements) {}

void ScoreManager::SetTuning(ScoreTuning tuning) {
  tuning_ = std::move(tuning);
  // The ranking holds its own thresholds, so without this rebuild ranks would still follow the old
  // tuning.
  scoreRankings_ = ScoreRanking(tuning_.rankRequirements);
}

void ScoreManager::Awake() {
  // The lambda reads the live score through this, so it must not outlive the component; OnDestroy
  // sets the field again with a plain copy.
  engine().stateDump().Set("score", [this] { return nlohmann::json(currentScore_); });
}

void ScoreManager::OnDestroy() {
  // The dump is written at exit, often after the scene is gone: keep the last value.
  engine().stateDump().Set("score", [last = currentScore_] { return nlohmann::json(last); });
}

std::int32_t ScoreManager::GetCurrentScorePlusMilestones() const {
  return engine::SaturatingAdd(currentScore_, links_.stats ? links_.stats->GetReachedMilestonesWorth() : 0);
}

std::int32_t ScoreManager::PointsFor(BallColors color, bool killLine) const {
  const std::int32_t combo = links_.comboCapped ? links_.comboCapped() : 1;
  std::int32_t base = killLine ? tuning_.pointsPerBubbleKillLine : engine::SaturatingMul(tuning_.pointsPerBubble, combo);
  if (color == BallColors::Null || color == BallColors::Infected) {
    auto has = [&](CharacterTraits trait) {
      return links_.currentCharacterHasTrait && links_.currentCharacterHasTrait(trait);
    };
    if (has(CharacterTraits::VirusBonus)) base = engine::ClampToInt(double(base) * tuning_.virusBonusScale);
    if (has(CharacterTraits::NullBonus)) base = engine::ClampToInt(double(base) * tuning_.nullBonusScale);
  }
  return base;
}

// The floating text over the bubble used to apply each trait to one colour
// only, so it could read "+2" while 4 points were added. It now shows the
// return value: what was added.
std::int32_t ScoreManager::PoppedBubble(BallColors color, bool killLine) {
  const std::int32_t points = PointsFor(color, killLine);
  // The score stops at its limit: past it, it would wrap to a negative score.
  currentScore_ = engine::SaturatingAdd(currentScore_, points);
  Changed();
  return points;
}

void ScoreManager::UpdateHUD() {
  if (links_.updateScoreHud) links_.updateScoreHud(currentScore_);
}

void ScoreManager::ResetScore() {
  currentScore_ = 0;
  Changed();
}

void ScoreManager::Changed() {
  UpdateHUD();
  engine().trace().Emit("score", {{"score", currentScore_}, {"combo", links_.comboCapped ? links_.comboCapped() : 1}});
}

std::int32_t ScoreManager::GetHighScore(std::int32_t chapter, std::int32_t level) const {
  if (chapter < 0 || level < 0) return SaveHandler::GetInt(StaticStrings::SaveKeys::HighScore, 0);
  const std::string id = links_.challengeId ? links_.challengeId(chapter, level) : std::string();
  return SaveHandler::GetInt(SaveKeyNames::HighScoreChallenge(id), 0);
}

std::int32_t ScoreManager::GetHighScoreChallenge() const {
  const std::string id = links_.currentChallengeId ? links_.currentChallengeId() : std::string();
  return SaveHandler::GetInt(SaveKeyNames::HighScoreChallenge(id), 0);
}

// A tie is not a new best: with 500 saved, a final score of 500 writes nothing and returns false,
// and so does a final score of 0 with nothing saved.
bool ScoreManager::SetHighScore(bool isChallengeMode) {
  const std::string key =
      isChallengeMode
          ? SaveKeyNames::HighScoreChallenge(links_.currentChallengeId ? links_.currentChallengeId() : std::string())
          : std::string(StaticStrings::SaveKeys::HighScore);
  const std::int32_t value = GetCurrentScorePlusMilestones();
  if (SaveHandler::GetInt(key, 0) >= value) return false;
  SaveHandler::SetInt(key, value);
  return true;
}

std::int32_t ScoreManager::GetCurrentRank() const { return GetScoreRank(static_cast<float>(currentScore_)); }

// Milestones can lift the rank: with the default thresholds, 2900 points rank 4 (B), but 150 more
// from milestones make 3050, which is rank 5 (B+).
std::int32_t ScoreManager::GetCurrentRankPlusMilestones() const {
  return GetScoreRank(static_cast<float>(GetCurrentScorePlusMilestones()));
}

std::int32_t ScoreManager::GetScoreRank(float score) const { return scoreRankings_.GetCurrentRankIndex(score); }

std::string ScoreManager::GetCurrentRankPlusMilestonesID() const {
  return std::string(ScoreRanking::RankLetter(GetCurrentRankPlusMilestones()));
}

// Index 5 shows objects 5 and 4, index 4 shows only object 4, and an index outside the list, such
// as -1, hides them all.
void ScoreManager::EnableCorrectRankObjects(const std::vector<engine::GameObject*>& objects, std::int32_t index) {
  for (std::size_t i = 0; i < objects.size(); ++i) {
    const auto at = static_cast<std::int32_t>(i);
    const bool show = at == index || (index % 2 == 1 && at == index - 1);
    if (objects[i]) objects[i]->SetActive(show);
  }
}

void ScoreManager::EnableCorrectRankObjects(const std::vector<engine::Component*>& components, std::int32_t index) {
  std::vector<engine::GameObject*> objects;
  objects.reserve(components.size());
  // A null component keeps its slot as a null object, because positions must go on matching rank
  // indices.
  for (engine::Component* c : components) objects.push_back(c ? &c->gameObject() : nullptr);
  EnableCorrectRankObjects(objects, index);
}

}  // namespace popfall
