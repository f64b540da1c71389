// The offline leaderboard: the endless best, and the first chapter's levels,
// each with its best score and a tick once it has one, a cross before.
#pragma once

#include <array>

#include "engine/scene/component.h"

namespace engine {
class GameObject;
}

namespace popfall {

struct BuiltPanel;

class UIOfflineLeaderboards : public engine::Component {
 public:
  // Rows the layout has for the chapter's levels; a shorter chapter hides the rest.
  static constexpr std::size_t LEVEL_ROWS = 5;
  static constexpr int CHAPTER = 0;

  engine::GameObject* endlessHighscore = nullptr;
  engine::GameObject* chapterTitle = nullptr;
  std::array<engine::GameObject*, LEVEL_ROWS> challengeChapterHighscores{};
  std::array<engine::GameObject*, LEVEL_ROWS> challengeLevelNames{};
  std::array<engine::GameObject*, LEVEL_ROWS> challengeTicks{};
  std::array<engine::GameObject*, LEVEL_ROWS> challengeCrosses{};
  engine::GameObject* closeButton = nullptr;

  void Bind(const BuiltPanel& built);
  void OnEnable() override;
  void Close();
};

}  // namespace popfall
