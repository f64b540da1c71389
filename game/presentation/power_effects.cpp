// The flash pool: play, animate, free.
#include "game/presentation/power_effects.h"

#include <algorithm>

#include "engine/engine.h"
#include "engine/gfx/sprite_renderer.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "engine/time/time.h"

namespace popfall {

namespace {

// Runs short sprite flashes from a fixed pool, so playing one creates no objects. The active pool
// registers itself in this engine service, which is how PlayFlash finds it from anywhere. Play
// fills a slot, Update ages it and Apply draws its state; an age below 0 marks the slot as free.
struct FlashSlot {
  explicit FlashSlot(engine::Engine&) {}
  PowerEffects* effects = nullptr;
};

}  // namespace

PowerEffects* PowerEffects::Of(engine::Engine& engine) { return engine.Service<FlashSlot>().effects; }

void PlayFlash(engine::Engine& engine, const FlashSpec& look) {
  if (PowerEffects* effects = PowerEffects::Of(engine)) effects->Play(look);
}

void PowerEffects::Awake() {
  for (int i = 0; i < POOL_SIZE; ++i) {
    engine::GameObject* object = world().CreateObject("Flash" + std::to_string(i), &gameObject());
    pool_[i].sprite = object->AddComponent<engine::SpriteRenderer>();
    pool_[i].sprite->sortingLayer = engine::sorting_layers::EFFECTS;
    pool_[i].sprite->orderInLayer = 5;
    object->SetActive(false);
  }
  engine().Service<FlashSlot>().effects = this;
}

void PowerEffects::OnDestroy() {
  FlashSlot& slot = engine().Service<FlashSlot>();
  // Clears the entry only if it is still this pool's, so a pool that registered later is not cut
  // off.
  if (slot.effects == this) slot.effects = nullptr;
}

void PowerEffects::Play(const FlashSpec& look) {
  // Slots are handed out strictly in turn, whether free or not, so the next one is always the one
  // started longest ago. With 48 slots, the 49th flash takes over the first.
  Flash& flash = pool_[next_];
  next_ = (next_ + 1) % POOL_SIZE;
  flash.look = look;
  flash.age = 0;
  flash.sprite->SetSprite(look.texture);
  // Applied at once so the flash shows without waiting for an Update; with a delay, this hides
  // whatever the slot was still showing.
  Apply(flash);
}

int PowerEffects::Running() const {
  return static_cast<int>(std::count_if(pool_.begin(), pool_.end(), [](const Flash& f) { return f.age >= 0; }));
}

void PowerEffects::Update() {
  for (Flash& flash : pool_) {
    if (flash.age < 0) continue;
    flash.age += time().deltaTime;
    // The delay counts towards the age: 0.1 s of delay and 0.4 s of flash free the slot at 0.5 s.
    if (flash.age >= flash.look.delay + flash.look.seconds) {
      flash.age = -1;
      flash.sprite->gameObject().SetActive(false);
      continue;
    }
    Apply(flash);
  }
}

void PowerEffects::Apply(Flash& flash) {
  const FlashSpec& s = flash.look;
  const bool shown = flash.age >= s.delay;
  flash.sprite->gameObject().SetActive(shown);
  if (!shown) return;
  // The small floor avoids dividing by zero when seconds is 0.
  const float t = std::clamp((flash.age - s.delay) / std::max(1e-4f, s.seconds), 0.0f, 1.0f);
  // Eases out: most of the growth early, most of the fade late.
  const float e = 1 - (1 - t) * (1 - t);
  flash.sprite->transform().SetPosition(s.at);
  flash.sprite->transform().localRotation = s.rotation + s.spin * (flash.age - s.delay);
  flash.sprite->size = engine::Vec2::Lerp(s.sizeFrom, s.sizeTo, e);
  // Halfway through, at t 0.5, the size has gone 75% of its way but the colour only 25%.
  flash.sprite->color = engine::Color::Lerp(s.from, s.to, t * t);
}

}  // namespace popfall
