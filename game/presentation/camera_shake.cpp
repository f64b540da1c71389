// The shake's offset goes on the camera after the frame's logic and comes off
// before the next frame reads the pointer, so only the drawing moves.
#include "game/presentation/camera_shake.h"

#include <cmath>

#include "engine/engine.h"
#include "engine/gfx/graphics.h"
#include "engine/input/input.h"
#include "engine/ui/ui_system.h"

namespace popfall {

CameraShake::CameraShake(engine::Engine& engine) : engine_(engine) {
  // The pointer's readers come first in the frame; the shake is off the camera before them.
  engine::Input::Of(engine);
  engine::UISystem::Of(engine);
  engine.OnBeginFrame([](engine::Engine& e) { CameraShake::Of(e).Settle(); });
  engine.OnLateFrame([](engine::Engine& e) { CameraShake::Of(e).Apply(); });
}

CameraShake& CameraShake::Of(engine::Engine& engine) { return engine.Service<CameraShake>(); }

void CameraShake::Shake(float seconds, float intensity, engine::Vec2 direction, float frequency) {
  if (seconds <= 0 || intensity <= 0) return;
  if (left_ > 0 && intensity * 1.0f < intensity_ * (left_ / seconds_)) return;
  seconds_ = left_ = seconds;
  intensity_ = intensity;
  direction_ = direction;
  frequency_ = frequency;
}

void CameraShake::Settle() {
  if (applied_.x == 0 && applied_.y == 0) return;
  engine::Camera& camera = engine::Graphics::Of(engine_).camera();
  camera.center = camera.center - applied_;
  applied_ = {};
}

// A damped swing along the jolt's direction, with a smaller sway across it;
// worked out from the time left alone, so the game's random stream is never touched.
void CameraShake::Apply() {
  Settle();
  if (left_ <= 0) return;
  left_ = std::max(0.0f, left_ - engine_.time().unscaledDeltaTime);
  const float t = seconds_ - left_;
  const float fade = left_ / seconds_;
  const float swing = std::sin(t * frequency_) * intensity_ * fade * fade;
  const float sway = std::sin(t * frequency_ * 1.7f + 1.3f) * intensity_ * 0.35f * fade * fade;
  const engine::Vec2 along = direction_.SqrLength() > 0 ? direction_ : engine::Vec2{0, 1};
  const engine::Vec2 across{-along.y, along.x};
  applied_ = along * swing + across * sway;
  engine::Camera& camera = engine::Graphics::Of(engine_).camera();
  camera.center = camera.center + applied_;
}

}  // namespace popfall
