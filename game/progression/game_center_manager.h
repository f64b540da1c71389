// The gateway to the leaderboard and achievement service: reports the final
// score under the round's leaderboard id and passes achievements on.
#pragma once

#include <memory>
#include <string>

#include "engine/scene/component.h"
#include "game/core/record_types.h"
#include "game/progression/leaderboard_service.h"
#include "game/progression/progression_links.h"

namespace popfall {

class GameCenterManager : public engine::Component {
 public:
  // The object last created in this engine (null once it is destroyed).
  static GameCenterManager* Instance(engine::Engine& engine);
  // Set when the object starts; nothing else reads it.
  bool init = false;

  // A LocalLeaderboard unless another service is given.
  GameCenterManager();
  explicit GameCenterManager(std::shared_ptr<LeaderboardService> service);

  void SetLinks(ProgressionLinks links) { links_ = std::move(links); }
  LeaderboardService& Service() { return *service_; }

  // Reports the score under GetLeaderBoardID() with today's date and the
  // current character; a refusal is logged as a warning. A score below 1 is
  // not reported. True when accepted.
  bool PushScoreToLeaderBoard(float score);
  // "endless_highscores" in an endless round, else "puzzle_mode_" + challenge id.
  std::string GetLeaderBoardID() const;
  // Opens the OfflineLeaderboard panel.
  void ShowLeaderBoard();
  void ProcessAuthentication(bool success);
  void UnlockAchievement(Achievements achievementID);
  // The grid is not in challenge mode (through the engine's last created object).
  static bool IsEndlessMode(engine::Engine& engine);

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  std::shared_ptr<LeaderboardService> service_;
  ProgressionLinks links_;
};

}  // namespace popfall
