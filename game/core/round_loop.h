// Until the menus and end-of-round screens exist: loading leads into an endless
// round (or the level of --challenge), and the end of a round back into a new one. A character out of
// energy starts no round: the loop turns to the next unlocked character with
// energy, or buys the refill when the tokens allow, or waits for the recharge.
#pragma once

#include "engine/scene/component.h"
#include "engine/seq/sequence.h"
#include "game/core/round_tuning.h"

namespace popfall {

class CharacterManager;

class RoundLoop : public engine::Component {
 public:
  // Real seconds the end-of-round screen would take before the player leaves it.
  float eorScreenSeconds = ROUND_DEFAULTS.eorScreenSeconds;

  void Start() override;
  // The controller's callbacks point into this loop: they go with it.
  void OnDestroy() override;

  void StartRound();

 private:
  static void SelectForcedChallenge();
  engine::Sequence QuitAfterEORScreen();
  engine::Sequence WaitForEnergy();
  static bool FindEnergy(CharacterManager& characters);
};

}  // namespace popfall
