// The pause screen: resume, restart (challenge rounds), a settings shortcut and
// quit, which ends the round through the end-of-round screens; music is muffled while it shows.
#pragma once

#include "engine/scene/component.h"

namespace engine {
class GameObject;
}

namespace popfall {

struct BuiltPanel;

class UIPause : public engine::Component {
 public:
  static constexpr float filterMin = 2500;   // hertz while paused
  static constexpr float filterMax = 22000;  // hertz otherwise

  engine::GameObject* resumeButton = nullptr;
  engine::GameObject* restartButton = nullptr;
  engine::GameObject* settingsButton = nullptr;
  engine::GameObject* quitButton = nullptr;

  void Bind(const BuiltPanel& built);

  void ResumeGame();
  void QuitGameMode() { QuitRound(); }
  // Resumes, then forces the round's end, so the player goes through the end-of-round screens.
  static void QuitRound();
  void RestartGame();
  void OpenSettings();

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace popfall
