// The mark on the virus's next victim: a pulsing green ring around the bubble.
#pragma once

#include "engine/scene/component.h"

namespace engine {
class SpriteRenderer;
}

namespace popfall {

class VirusMarkArt : public engine::Component {
 public:
  static constexpr float SIZE = 0.86f;
  float pulseSpeed = 5;  // radians per second

  void Awake() override;
  void Update() override;

 private:
  engine::SpriteRenderer* ring_ = nullptr;
  float phase_ = 0;
};

}  // namespace popfall
