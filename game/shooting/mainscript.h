// The shooter core: launcher boxes, swap, ability charge and combo; it starts a round when enabled.
#pragma once

#include "engine/scene/component.h"

namespace engine {
class GameObject;
}

namespace popfall {

// Not built yet: the launcher boxes and their refill, the swap, the combo and
// its cap, the ability charge meter and the gatling-gun art. What is here is
// the round start it triggers and the calls the round lifecycle makes.
class Mainscript : public engine::Component {
 public:
  static constexpr float ballColliderRadius = 0.33f;

  engine::GameObject* lowerBorder = nullptr;
  int abilityCharge = 0;

  // Lives under the gameplay root, so activating the root starts the round.
  void OnEnable() override;

  // Not built yet: resets the round's shot statistics and tutorial bubble index.
  void ResetStats() {}
  // Not built yet: records the running combo into the statistics.
  void EndCombo() {}
  // Not built yet: the launcher's bubble and its power; until then it never carries the gatling gun.
  bool CurrentBallIsGatling() const { return false; }
  // Not built yet: ends a running gatling burst (GatlingGunArt.ForceEndPowerup).
  void ForceEndGatling() {}
  // Not built yet: the launcher box highlight (Square.ShowBallPromt).
  void ShowBallPromt(bool) {}

  void SetLowerBorderActive(bool active);
};

}  // namespace popfall
