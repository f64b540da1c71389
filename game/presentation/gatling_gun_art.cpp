// The gun display: its parts, the turn, the kick, the gauge and the shrink at the end.
#include "game/presentation/gatling_gun_art.h"

#include <algorithm>
#include <cmath>

#include "engine/gfx/sprite_renderer.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "engine/time/time.h"

namespace popfall {

namespace {

// Builds the gun from child sprites and animates it from three values: kick_, fill_ and ending_.
// The gun and its flash hang on body_, so a turn carries both, while the gauge hangs on the root
// and stays level. ending_ below 0 is the normal state; from 0 up it counts the closing shrink,
// during which Update leaves the kick alone. ActivatePowerup puts all of this back to its starting
// values.
constexpr engine::Vec2 GUN_SIZE{0.9f, 1.25f};
constexpr float GAUGE_WIDTH = 0.7f, GAUGE_HEIGHT = 0.09f;
constexpr float GAUGE_Y = -0.62f;  // under the drum
constexpr float KICK_DISTANCE = 0.09f;
constexpr float KICK_RECOVERY = 14;  // per second

engine::SpriteRenderer* Part(engine::World& world, engine::GameObject* parent, const char* name, const char* texture,
                             engine::Vec2 size, engine::Vec2 at, int order) {
  engine::GameObject* object = world.CreateObject(name, parent);
  object->transform().localPosition = at;
  auto* sprite = object->AddComponent<engine::SpriteRenderer>(texture, size);
  sprite->orderInLayer = order;
  return sprite;
}

}  // namespace

// Drawn above the launcher's bubbles (which draw at order 0 and up).
void GatlingGunArt::Awake() {
  body_ = world().CreateObject("GunBody", &gameObject());
  gun_ = Part(world(), body_, "Gun", GUN_TEXTURE, GUN_SIZE, {0, 0.25f}, 40);
  flash_ = Part(world(), body_, "MuzzleFlash", FLASH_TEXTURE, {0.6f, 0.6f}, {0, 0.95f}, 41);
  flash_->color = engine::Color::Clear();
  gaugeBack_ = Part(world(), &gameObject(), "GaugeBack", "", {GAUGE_WIDTH + 0.04f, GAUGE_HEIGHT + 0.04f}, {0, GAUGE_Y}, 42);
  gaugeBack_->color = engine::Color::Rgb(0x1c1640, 0.85f);
  gauge_ = Part(world(), &gameObject(), "Gauge", "", {GAUGE_WIDTH, GAUGE_HEIGHT}, {0, GAUGE_Y}, 43);
  gauge_->color = engine::Color::Rgb(0xffd35a);
  ForceEndPowerup();
}

// False from the moment the shrink starts, although the object stays active until it finishes.
bool GatlingGunArt::Shown() const { return gameObject().activeSelf() && ending_ < 0; }

float GatlingGunArt::Rotation() const { return body_ ? body_->transform().localRotation : 0; }

void GatlingGunArt::ActivatePowerup() {
  ending_ = -1;
  fireRate_ = 0;
  kick_ = 0;
  SetFill(1);
  // A finished shrink leaves the root at scale 0, so without this a second power-up would be
  // invisible.
  transform().localScale = {1, 1};
  gameObject().SetActive(true);
}

void GatlingGunArt::BeginPowerup(float fireRate) { fireRate_ = std::max(0.0f, fireRate); }

void GatlingGunArt::EndPowerup() {
  // A repeated call must not set ending_ back to 0 and restart the shrink.
  if (!gameObject().activeSelf() || ending_ >= 0) return;
  fireRate_ = 0;
  ending_ = 0;
}

void GatlingGunArt::ForceEndPowerup() {
  fireRate_ = 0;
  ending_ = -1;
  kick_ = 0;
  gameObject().SetActive(false);
}

void GatlingGunArt::Recoil() {
  kick_ = 1;
  if (flash_) flash_->color = engine::Color::White();
}

void GatlingGunArt::SetFill(float amount) {
  fill_ = std::clamp(amount, 0.0f, 1.0f);
  if (!gauge_) return;
  gauge_->size.x = GAUGE_WIDTH * fill_;
  // Shifts the bar as it narrows so its left end stays put: at fill 0.5 it is 0.35 wide and
  // centred at -0.175, which keeps the left end at -0.35.
  gauge_->transform().localPosition = {-GAUGE_WIDTH * (1 - fill_) * 0.5f, GAUGE_Y};
  // The last rounds read red.
  gauge_->color = fill_ > 0.3f ? engine::Color::Rgb(0xffd35a) : engine::Color::Rgb(0xff5a5a);
}

// The art points up at rotation 0; the aim is an angle from +x.
void GatlingGunArt::TurnTo(engine::Vec2 direction) {
  // A zero direction has no angle, so the last rotation is kept.
  if (!body_ || direction.SqrLength() <= 0) return;
  body_->transform().localRotation = std::atan2(direction.y, direction.x) * 180 / engine::PI - 90;
}

void GatlingGunArt::Update() {
  const float dt = time().deltaTime;
  if (ending_ >= 0) {
    ending_ += dt;
    const float s = std::max(0.0f, 1 - ending_ / END_TIME);
    transform().localScale = {s, s};
    if (ending_ >= END_TIME) ForceEndPowerup();
    return;
  }
  // A full kick is gone after 1/14 s, about 0.07 s. The flash uses its square, so at half kick the
  // muzzle is already down to a quarter.
  kick_ = std::max(0.0f, kick_ - KICK_RECOVERY * dt);
  if (gun_) gun_->transform().localPosition = {0, 0.25f - KICK_DISTANCE * kick_};
  if (flash_) flash_->color = engine::Color::White().WithAlpha(kick_ * kick_);
}

}  // namespace popfall
