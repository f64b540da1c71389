// The endless start screen: the endless best with its rank, and Start, which
// checks the current character's energy first.
#pragma once

#include "engine/scene/component.h"

namespace engine {
class GameObject;
class UIText;
}  // namespace engine

namespace popfall {

struct BuiltPanel;

class UIEndless : public engine::Component {
 public:
  engine::GameObject* highscoreText = nullptr;
  engine::GameObject* rankBadge = nullptr;
  engine::GameObject* startButton = nullptr;
  engine::GameObject* leaderboardButton = nullptr;

  void Bind(const BuiltPanel& built);
  void OnEnable() override;

  // Out of energy: the refill offer (and a fail sound); else the round begins.
  void StartPressed();
  void ShowLeaderboard();

 private:
  // The round starts from the menus: they step aside, then the begin sequence runs.
  static void BeginRound();
};

}  // namespace popfall
