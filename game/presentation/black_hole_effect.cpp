// The black hole's screen effect: its timer and curves, and the dark core, bent ring and veil that draw them.
#include "game/presentation/black_hole_effect.h"

#include <algorithm>
#include <cmath>

#include "engine/engine.h"
#include "engine/gfx/graphics.h"
#include "engine/gfx/sprite_renderer.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "engine/time/time.h"

namespace popfall {

namespace {

struct EffectSlot {
  explicit EffectSlot(engine::Engine&) {}
  BlackHoleEffect* effect = nullptr;
};

float Lerp01(float a, float b, float t) { return a + (b - a) * std::clamp(t, 0.0f, 1.0f); }

}  // namespace

bool BlackHoleScreen::SetViewport(engine::Vec2 p) {
  if (!(timer < 0.5f || Idle())) return false;
  if (Idle()) timer = 0;
  ++positionCount;
  centre += p;
  if (positionCount > 1) centre = centre * 0.5f;
  return true;
}

void BlackHoleScreen::Step(float dt) {
  if (Idle()) return;
  timer += dt;
  if (timer < timeUp + timeHold) {
    const float u = timer / timeUp;
    darkRange = Lerp01(darkAnim.start, darkAnim.peak, std::pow(std::min(u, 1.0f), 0.2f));
    distortion = Lerp01(distortionAnim.start, distortionAnim.peak, std::pow(std::min(u, 1.0f), 0.05f));
  } else {
    const float u = std::min(1.0f, (timer - timeUp - timeHold) / timeDown);
    darkRange = Lerp01(darkAnim.peak, darkAnim.start, std::pow(u, 4.0f));
    distortion = Lerp01(distortionAnim.peak, distortionAnim.start, std::pow(u, 8.0f));
  }
  if (!Idle()) return;
  positionCount = 0;
  centre = {};
}

BlackHoleEffect* BlackHoleEffect::Of(engine::Engine& engine) { return engine.Service<EffectSlot>().effect; }

// A destroyed effect leaves its slot, so no caller is handed a dangling effect.
void BlackHoleEffect::OnDestroy() {
  EffectSlot& slot = engine().Service<EffectSlot>();
  if (slot.effect == this) slot.effect = nullptr;
}

void BlackHoleEffect::Awake() {
  engine().Service<EffectSlot>().effect = this;
  auto part = [&](const char* name, const char* texture, int order) {
    auto* sprite = world().CreateObject(name, &gameObject())->AddComponent<engine::SpriteRenderer>(texture, engine::Vec2{1, 1});
    sprite->sortingLayer = engine::sorting_layers::EFFECTS;
    sprite->orderInLayer = order;
    sprite->gameObject().SetActive(false);
    return sprite;
  };
  veil_ = part("BlackHoleVeil", "", -2);
  lens_ = part("BlackHoleLens", LENS_TEXTURE, -1);
  core_ = part("BlackHoleCore", CORE_TEXTURE, 0);
}

void BlackHoleEffect::ActivateAt(engine::Vec2 world) {
  if (world == engine::Vec2{}) return;  // a node at the origin is no landing
  screen.SetViewport(world);
}

void BlackHoleEffect::Update() {
  const bool was = Running();
  screen.Step(time().deltaTime);
  spin_ += time().deltaTime * 240;
  if (was || Running()) Draw();
}

// The core grows with darkRange; the ring of bent light sits outside it, as far
// as the distortion bends; the whole field dims a little with it.
void BlackHoleEffect::Draw() {
  const bool on = Running();
  for (engine::SpriteRenderer* sprite : {core_, lens_, veil_})
    if (sprite) sprite->gameObject().SetActive(on);
  if (!on || !core_) return;
  const engine::Camera& camera = engine::Graphics::Of(engine()).camera();
  const float viewHeight = camera.halfHeight * 2;
  const float radius = screen.darkRange * viewHeight;
  const float peak = std::max(1e-4f, screen.darkAnim.peak * viewHeight);
  const float strength = std::clamp(radius / peak, 0.0f, 1.0f);
  core_->transform().SetPosition(screen.centre);
  core_->size = {2 * radius, 2 * radius};
  const float bend = 1 + 0.3f * std::fabs(screen.distortion);
  lens_->transform().SetPosition(screen.centre);
  lens_->transform().localRotation = spin_;
  lens_->size = {2 * radius * bend, 2 * radius * bend};
  lens_->color = engine::Color::White().WithAlpha(strength);
  veil_->transform().SetPosition(camera.center);
  veil_->size = {camera.HalfWidth() * 2, viewHeight};
  veil_->color = engine::Color::Rgb(0x0a0618, 0.35f * strength);
}

}  // namespace popfall
