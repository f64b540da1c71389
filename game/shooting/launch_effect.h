// The launch effect on a shot bubble: a glow while it waits to be aimed, a trail once it flies.
#pragma once

#include <vector>

#include "engine/core/math.h"
#include "engine/gfx/renderer.h"

namespace popfall {

class Ball;

class BallLaunchPFX : public engine::Renderer {
 public:
  static constexpr int TRAIL_POINTS = 10;
  engine::Color color = engine::Color::White();

  void ShowAiming();
  void ShowLaunched();
  void Hide();
  bool Aiming() const { return mode_ == Mode::Aiming; }
  bool Launched() const { return mode_ == Mode::Launched; }

  void LateUpdate() override;
  void Submit(engine::DrawList& list) override;

 private:
  enum class Mode { Hidden, Aiming, Launched };
  Mode mode_ = Mode::Hidden;
  std::vector<engine::Vec2> trail_;
  float clock_ = 0;
};

// The ball's effect, made on first use; the shooter shows and hides it.
BallLaunchPFX& LaunchEffectOf(Ball& ball);
void ShowAimingEffect(Ball& ball);
void ShowLaunchEffect(Ball& ball);
void HideLaunchEffect(Ball& ball);

}  // namespace popfall
