// The glitch bubble's art: the colour it shows under a flickering glitch shell.
#pragma once

#include "engine/scene/component.h"
#include "game/core/ball_types.h"

namespace engine {
class SpriteRenderer;
}

namespace popfall {

// Sits on the glitch bubble's art object. The bubble owns the colour (see
// Ball::glitchShownColor); this only shows it, and adds the idle flicker: at
// random intervals the shell flares for a moment in one of variantCount looks.
class GlitchBubbleAnimator : public engine::Component {
 public:
  float glitchFrequencyMin = 1.2f;
  float glitchFrequencyMax = 3.5f;
  int variantCount = 3;
  float flickerTime = 0.12f;
  float shellOpacity = 0.4f;  // the shell over the colour between flickers

  // Shows the colour's bubble under the shell, with a short flare for the change.
  void ShowColor(BallColors color);
  BallColors ShownColor() const { return shown_; }
  int Variant() const { return variant_; }

  void Awake() override;
  void OnEnable() override;
  void Update() override;

 private:
  void RestartTimer();
  void ApplyLook();

  engine::SpriteRenderer* colour_ = nullptr;
  engine::SpriteRenderer* shell_ = nullptr;
  BallColors shown_ = BallColors::NONE;
  float timer_ = 0, timerDuration_ = 1, flicker_ = 0;
  int variant_ = 0;
};

}  // namespace popfall
