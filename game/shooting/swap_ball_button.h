// The player's swap of the launcher bubble with the next one: a tap on the next box, the Down key or the right button.
#pragma once

#include "engine/scene/component.h"

namespace popfall {

// Sits on the swap control, the "Change" object over the next box; on any
// other object it switches itself off. Only while the round is Playing.
class SwapBallButton : public engine::Component {
 public:
  // How far from the next box's centre a tap still counts, in world units:
  // a fingertip's width, and well clear of the launcher's grab circle.
  static constexpr float TOUCH_RADIUS = 0.6f;

  void Awake() override;
  void Update() override;

 private:
  bool TappedOnBox() const;
};

}  // namespace popfall
