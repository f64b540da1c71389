// Camera shake: the drawn view jolts on a board drop, a bounce or a charge,
// while aiming and every other reading of the pointer see the camera at rest.
#pragma once

#include "engine/core/math.h"

namespace engine {
class Engine;
}

namespace popfall {

class CameraShake {
 public:
  explicit CameraShake(engine::Engine& engine);
  static CameraShake& Of(engine::Engine& engine);

  // A jolt of `seconds` that starts at `intensity` world units along
  // `direction` (a unit vector; zero for no preferred way) and dies away.
  // A weaker jolt during a stronger one changes nothing.
  void Shake(float seconds, float intensity, engine::Vec2 direction, float frequency = 28);
  // The camera back at rest: the first thing a frame does before it reads the pointer.
  void Settle();
  // The offset the frame's draw uses (zero at rest).
  engine::Vec2 Offset() const { return applied_; }

 private:
  void Apply();

  engine::Engine& engine_;
  float seconds_ = 0, left_ = 0, intensity_ = 0, frequency_ = 28;
  engine::Vec2 direction_;
  engine::Vec2 applied_;
};

}  // namespace popfall
