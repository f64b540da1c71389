// The launch effect's glow and trail.
#include "game/shooting/launch_effect.h"

#include <cmath>

#include "engine/anim/ambient_step.h"
#include "engine/engine.h"
#include "engine/res/resources.h"
#include "engine/scene/game_object.h"
#include "game/presentation/art_paths.h"
#include "game/presentation/bubble_palette.h"
#include "game/playfield/ball.h"

namespace popfall {

using engine::Vec2;

// Draws a pulsing glow on a bubble being aimed, or a shrinking trail of sparks behind a launched
// one. The free functions find the component on a ball and switch its mode; LateUpdate then
// records positions and Submit draws what the mode selects. Each switch empties the trail, so an
// earlier flight's points never show.
void BallLaunchPFX::ShowAiming() {
  mode_ = Mode::Aiming;
  trail_.clear();
}

void BallLaunchPFX::ShowLaunched() {
  mode_ = Mode::Launched;
  trail_.clear();
}

void BallLaunchPFX::Hide() {
  mode_ = Mode::Hidden;
  trail_.clear();
}

void BallLaunchPFX::LateUpdate() {
  // Scaled time: the glow holds still while the round is paused.
  clock_ += time().deltaTime;
  if (mode_ != Mode::Launched) return;
  // Newest first, so an index is a point's age in updates; one goes in per call, so dropping one
  // keeps the cap.
  trail_.insert(trail_.begin(), transform().Position());
  if (trail_.size() > TRAIL_POINTS) trail_.pop_back();
}

void BallLaunchPFX::Submit(engine::DrawList& list) {
  if (mode_ == Mode::Hidden) return;
  engine::Resources& res = engine().Service<engine::Resources>();
  if (mode_ == Mode::Aiming) {
    engine::SpriteDraw glow;
    glow.texture = res.GetSprite(art_paths::LAUNCHER_GLOW);
    glow.center = transform().Position();
    const float size = 1.0f + 0.08f * std::sin(engine::AmbientStep(clock_) * 5);
    glow.size = {size, size};
    glow.tint = color.WithAlpha(0.45f);
    list.AddSprite({space, sortingLayer, orderInLayer - 1}, glow);
    return;
  }
  const engine::TextureId spark = res.GetSprite(art_paths::SPARK);
  // Point 0 is the latest recorded position and gets no spark. In a full trail the last has t =
  // 0.9: size 0.154, alpha 0.05.
  for (size_t i = 1; i < trail_.size(); ++i) {
    const float t = static_cast<float>(i) / TRAIL_POINTS;
    engine::SpriteDraw s;
    s.texture = spark;
    s.center = trail_[i];
    s.size = Vec2{0.55f, 0.55f} * (1 - t * 0.8f);
    s.tint = color.WithAlpha(0.5f * (1 - t));
    list.AddSprite({space, sortingLayer, orderInLayer - 1}, s);
  }
}

BallLaunchPFX& LaunchEffectOf(Ball& ball) {
  BallLaunchPFX* effect = ball.gameObject().GetComponent<BallLaunchPFX>();
  if (!effect) effect = ball.gameObject().AddComponent<BallLaunchPFX>();
  // Set on every call, so a component already on the ball takes its present colour.
  effect->color = AimColorOf(ball.GetBubbleColor());
  return *effect;
}

void ShowAimingEffect(Ball& ball) { LaunchEffectOf(ball).ShowAiming(); }
void ShowLaunchEffect(Ball& ball) { LaunchEffectOf(ball).ShowLaunched(); }
void HideLaunchEffect(Ball& ball) {
  // Only looks the component up: hiding never adds one.
  if (BallLaunchPFX* effect = ball.gameObject().GetComponent<BallLaunchPFX>()) effect->Hide();
}

}  // namespace popfall
