// Entry points wired to buttons and animation events: round start and end, pause and resume.
#pragma once

#include "engine/scene/component.h"

namespace popfall {

class GameControllerNotifier : public engine::Component {
 public:
  void StartGame();
  void EndGame();
};

class PauseNotifier : public engine::Component {
 public:
  void PauseGame() { PauseRound(); }
  static void PauseRound();
  // Resumes, then gives the grid one more second of start delay.
  void ResumeGame() { ResumeRound(); }
  static void ResumeRound();
};

}  // namespace popfall
