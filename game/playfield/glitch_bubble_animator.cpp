// Glitch bubble art: colour sprite, shell overlay and the idle flicker.
#include "game/playfield/glitch_bubble_animator.h"

#include <string>

#include "engine/core/log.h"
#include "engine/engine.h"
#include "engine/gfx/sprite_renderer.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "engine/time/time.h"
#include "game/core/static_strings.h"
#include "game/playfield/ball.h"

namespace popfall {

void GlitchBubbleAnimator::Awake() {
  // An existing renderer is reused, so a second one is added only when the object has none.
  colour_ = gameObject().GetComponent<engine::SpriteRenderer>();
  if (!colour_) colour_ = gameObject().AddComponent<engine::SpriteRenderer>();
  colour_->size = {Ball::ART_SIZE, Ball::ART_SIZE};
  engine::GameObject* shell = world().CreateObject("GlitchShell", &gameObject());
  shell_ = shell->AddComponent<engine::SpriteRenderer>(std::string(StaticStrings::Resources::BubbleTextures) + "Glitch",
                                                        engine::Vec2{Ball::ART_SIZE, Ball::ART_SIZE});
  shell_->sortingLayer = colour_->sortingLayer;
  // One step above the colour sprite in the same layer, so the shell draws over it. Both values
  // are copied once, here.
  shell_->orderInLayer = colour_->orderInLayer + 1;
}

// Clears a flicker cut short by disabling, so the bubble comes back in its idle look with a full
// wait ahead.
void GlitchBubbleAnimator::OnEnable() {
  RestartTimer();
  flicker_ = 0;
  ApplyLook();
}

void GlitchBubbleAnimator::RestartTimer() {
  timer_ = 0;
  // The inner max keeps the range from being inverted: a minimum of 5 with a maximum of 3 gives
  // Range(5, 5).
  timerDuration_ = engine().random().Range(glitchFrequencyMin, std::max(glitchFrequencyMin, glitchFrequencyMax));
}

void GlitchBubbleAnimator::ShowColor(BallColors color) {
  shown_ = color;
  // The renderer is null until Awake has run. NONE leaves the previous sprite in place, though the
  // flare below still plays.
  if (colour_ && color != BallColors::NONE)
    colour_->SetSprite(std::string(StaticStrings::Resources::BubbleTextures) + std::string(ToString(color)));
  flicker_ = flickerTime;  // the swap flares like an idle glitch
  ApplyLook();
}

void GlitchBubbleAnimator::Update() {
  const float dt = time().deltaTime;
  // Counted down before the timer's early return, so a flare can end while the next one is being
  // waited for. The look is reapplied only on the frame the flare runs out.
  if (flicker_ > 0) {
    flicker_ -= dt;
    if (flicker_ <= 0) ApplyLook();
  }
  if (timer_ < timerDuration_) {
    timer_ += dt;
    return;
  }
  RestartTimer();
  if (variantCount <= 0) {
    // A scene value of 0 leaves nothing to pick from: the flicker is skipped.
    engine::Log::Warning("GlitchBubbleAnimator: variantCount is " + std::to_string(variantCount) +
                         ", no glitch flicker to play");
    // Raised to 1 so the warning is not repeated at each timer; the next one plays a flicker.
    variantCount = 1;
    return;
  }
  variant_ = engine().random().Range(0, variantCount);
  flicker_ = flickerTime;
  ApplyLook();
}

// Variant 0 flares the shell in place, 1 tears it sideways, 2 inverts the tint.
void GlitchBubbleAnimator::ApplyLook() {
  // ShowColor can call this before Awake has made the shell.
  if (!shell_) return;
  const bool flaring = flicker_ > 0;
  engine::Transform& at = shell_->gameObject().transform();
  // Written on every call, so the sideways shift of variant 1 is undone when the flare ends or
  // another variant follows.
  at.localPosition = {flaring && variant_ == 1 ? 0.07f : 0.0f, 0};
  shell_->color = flaring ? (variant_ == 2 ? engine::Color{0.4f, 1, 0.95f, 1} : engine::Color::White())
                          : engine::Color{1, 1, 1, shellOpacity};
}

}  // namespace popfall
