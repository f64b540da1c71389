// What leads into and out of rounds. A plain launch goes through the screens:
// loading, the splash, the menus, and back to the menus after the end-of-round
// screens. `--play` (and `--challenge`) goes straight into a round at the end
// of loading and into the next one after each round's end, for tests and scripts.
#pragma once

#include "engine/scene/component.h"
#include "engine/seq/sequence.h"
#include "game/core/round_tuning.h"

namespace engine {
class Engine;
}

namespace popfall {

class CharacterManager;

// How this run starts (engine.Service<LaunchSettings>(), set before the scene is built).
struct LaunchSettings {
  // Straight into rounds, one after the other, with no menus between them.
  bool playAtOnce = false;
  // Every tutorial screen counts as seen, the first meetings included, as after Skip.
  bool skipTutorial = false;
};

// A round starts from the menus: the navigation (and the strip with it) and
// the token counter step aside.
void LeaveMenusForRound();

class GameFlow : public engine::Component {
 public:
  // Real seconds before a round with no end-of-round screens (no layouts) goes back.
  float eorScreenSeconds = ROUND_DEFAULTS.eorScreenSeconds;

  void Start() override;
  // The controller's callbacks point into this component: they go with it.
  void OnDestroy() override;

  bool PlayAtOnce() const;
  // The straight-in round: the level of --challenge or an endless round.
  void StartRound();

 private:
  void SelectForcedChallenge();
  engine::Sequence QuitAfterEORScreen();
  engine::Sequence WaitForEnergy();
  static bool FindEnergy(CharacterManager& characters);
};

}  // namespace popfall
