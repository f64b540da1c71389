// The statistics screen: the best of every statistic and the endless best, the
// most-played character with its share of the rounds, and a hint per statistic.
#pragma once

#include <array>

#include "engine/scene/component.h"
#include "game/core/record_types.h"

namespace engine {
class GameObject;
}

namespace popfall {

struct BuiltPanel;

class UIStats : public engine::Component {
 public:
  // The rows of the screen: the endless best, then the five statistics in StatTypes order.
  static constexpr std::size_t ROW_COUNT = 6;
  static constexpr float DEFAULT_HINT_SECONDS = 3;

  engine::GameObject* txtMostPlayedPercent = nullptr;
  engine::GameObject* characterName = nullptr;
  engine::GameObject* imgCharacterPortrait = nullptr;
  std::array<engine::GameObject*, ROW_COUNT> milestoneValues{};
  std::array<engine::GameObject*, ROW_COUNT> statButtons{};
  engine::GameObject* statHint = nullptr;
  engine::GameObject* txtStatDescription = nullptr;
  engine::GameObject* leaderboardButton = nullptr;
  engine::GameObject* closeButton = nullptr;
  float hintHideTime = DEFAULT_HINT_SECONDS;  // real seconds a hint stays open
  bool statHintOpen = false;
  float hintTimer = 0;

  void Bind(const BuiltPanel& built);
  void OnEnable() override;
  void Update() override;

  // Opens the hint of row `index` beside it, for hintHideTime.
  void StatButtonPressed(std::size_t index);
  void ShowLeaderboard();
  void Close();

 private:
  void ShowBests();
  void ShowMostPlayed();
};

}  // namespace popfall
