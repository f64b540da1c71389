// The level popup over the challenge map: the level's name and number, its
// best score and rank once won, else its reward (tokens or a character), the
// start button with the energy check, and the level's leaderboard.
#pragma once

#include "engine/scene/component.h"

namespace engine {
class GameObject;
class UIImage;
class UIText;
}  // namespace engine

namespace popfall {

struct BuiltPanel;
class UILocLabelText;

class UIChallengePopup : public engine::Component {
 public:
  UILocLabelText* labelChallengeName = nullptr;
  UILocLabelText* labelChapterName = nullptr;
  engine::GameObject* completedHierarchy = nullptr;
  engine::GameObject* rewardHierarchy = nullptr;
  engine::UIText* txtHighscore = nullptr;
  engine::GameObject* rankBadge = nullptr;
  engine::UIImage* imgRewardIcon = nullptr;
  UILocLabelText* labelRewardTitle = nullptr;
  engine::UIText* labelRewardAmount = nullptr;
  engine::GameObject* startButton = nullptr;
  engine::GameObject* leaderboardButton = nullptr;
  engine::GameObject* closeButton = nullptr;
  int currentChapterIndex = 0, currentChallengeIndex = 0;

  void Bind(const BuiltPanel& built);
  void Init(int chapter, int level);
  // One start per press: the popup starts at most one round until it is opened
  // again. At 0 energy the refill is offered instead, and a refill starts the level.
  void StartChallengeGame();
  // The restart of a running challenge round: the selected level again.
  void RestartChallengeGame();
  void ShowLeaderboard();
  void Close();

 private:
  bool started_ = false;
};

}  // namespace popfall
