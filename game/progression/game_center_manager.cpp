// The leaderboard gateway: the round's leaderboard id, score reports and achievements.
#include "game/progression/game_center_manager.h"

#include "engine/core/int_math.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/engine.h"
#include "game/core/static_strings.h"
#include "game/services/analytics_manager.h"
#include "game/services/timer_utils.h"

namespace popfall {

namespace {
// The engine's last created gateway.
struct GameCenterSlot {
  GameCenterManager* instance = nullptr;
};
}  // namespace

GameCenterManager* GameCenterManager::Instance(engine::Engine& engine) {
  return engine.Service<GameCenterSlot>().instance;
}

GameCenterManager::GameCenterManager() : GameCenterManager(std::make_shared<LocalLeaderboard>()) {}

GameCenterManager::GameCenterManager(std::shared_ptr<LeaderboardService> service)
    : service_(service ? std::move(service) : std::make_shared<LocalLeaderboard>()) {}

void GameCenterManager::Awake() { engine().Service<GameCenterSlot>().instance = this; }

void GameCenterManager::Start() { init = true; }

void GameCenterManager::OnDestroy() {
  GameCenterManager*& instance = engine().Service<GameCenterSlot>().instance;
  if (instance == this) instance = nullptr;
}

bool GameCenterManager::IsEndlessMode(engine::Engine& engine) {
  const GameCenterManager* self = Instance(engine);
  return !(self && self->links_.isChallengeMode && self->links_.isChallengeMode());
}

std::string GameCenterManager::GetLeaderBoardID() const {
  if (!(links_.isChallengeMode && links_.isChallengeMode()))
    return std::string(StaticStrings::GameCenter::EndlessHighscores);
  return std::string(StaticStrings::GameCenter::PuzzleModePrefix) +
         (links_.currentChallengeId ? links_.currentChallengeId() : std::string());
}

// Scores used to go out under the id "NONE" with the service's answer thrown
// away, so no board ever showed them. They go under the round's own id, and
// a refusal is logged.
bool GameCenterManager::PushScoreToLeaderBoard(float score) {
  LeaderboardEntry entry;
  entry.score = engine::ClampToInt64(std::floor(score));
  // A round that scored nothing (quit at once) is no result: it would only
  // push real ones off the board.
  if (entry.score <= 0) return false;
  entry.unixSeconds = TimerUtils::UnixSecondsNow();
  entry.character = links_.currentCharacter ? links_.currentCharacter() : Characters::NONE;
  const std::string id = GetLeaderBoardID();
  if (service_->ReportScore(id, entry)) return true;
  engine::Log::Warning("The leaderboard '" + id + "' did not take the score " + std::to_string(entry.score));
  return false;
}

void GameCenterManager::ShowLeaderBoard() {
  if (links_.enableScreen)
    links_.enableScreen(PanelID::OfflineLeaderboard);
  else
    engine::Log::Warning("No panel manager to show the leaderboard");
}

void GameCenterManager::ProcessAuthentication(bool success) {
  engine::Log::Info(std::string("Process Authentication was ") + (success ? "True" : "False"));
}

void GameCenterManager::UnlockAchievement(Achievements achievementID) {
  if (!service_->UnlockAchievement(achievementID)) return;
  engine::Log::Info("Achievement unlocked: " + ToString(achievementID));
  AnalyticsManager::Of(engine()).Post("Achievement Unlocked", {{"Achievement", ToString(achievementID)}});
}

}  // namespace popfall
