// Scenery sprites and the pooled particle effects.
#include "game/presentation/shooter_effects.h"

#include <string>

#include "engine/engine.h"
#include "engine/gfx/particle_system.h"
#include "engine/gfx/sprite_renderer.h"
#include "engine/res/resources.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "game/presentation/art_paths.h"
#include "game/presentation/black_hole_effect.h"
#include "game/presentation/power_effects.h"
#include "game/presentation/shooter_art.h"
#include "game/presentation/shooter_sounds.h"

namespace popfall {

using engine::Color;
using engine::Vec2;

namespace {

// Where the engine finds the pool.
struct EffectsSlot {
  // Set by ShooterEffects::Awake and cleared by its OnDestroy; null at other times, which
  // PlayEffect checks for.
  ShooterEffects* effects = nullptr;
};

// Makes a named child of parent with one sprite on it. The returned component stays on that
// object; the caller uses it only to adjust the flip or the colour.
engine::SpriteRenderer* Sprite(engine::World& world, engine::GameObject* parent, const char* name,
                               std::string_view path, Vec2 position, Vec2 size, int layer, int order) {
  engine::GameObject* object = world.CreateObject(name, parent);
  object->transform().SetPosition(position);
  auto* sprite = object->AddComponent<engine::SpriteRenderer>(std::string(path), size);
  sprite->sortingLayer = layer;
  sprite->orderInLayer = order;
  return sprite;
}

// Starts from default settings on each call, so nothing of an emitter's previous effect carries
// over. Each kind is one burst without a steady rate, fading to the same colour at alpha 0; only
// Bounce uses the direction.
engine::ParticleSettings SettingsFor(EffectKind kind, Color color, Vec2 direction) {
  engine::ParticleSettings s;
  s.loop = false;
  s.playOnStart = false;
  s.rate = 0;
  s.colorStart = color;
  s.colorEnd = color.WithAlpha(0);
  switch (kind) {
    case EffectKind::Pop:
      s.burst = 14;
      s.lifetimeMin = 0.25f, s.lifetimeMax = 0.55f;
      s.speedMin = 1.5f, s.speedMax = 4.0f;
      s.gravity = {0, -6};
      s.drag = 2.5f;
      s.radius = 0.15f;
      s.sizeStartMin = 0.08f, s.sizeStartMax = 0.2f;
      s.spinMin = -360, s.spinMax = 360;
      break;
    case EffectKind::Fall:
      s.burst = 6;
      s.lifetimeMin = 0.3f, s.lifetimeMax = 0.6f;
      s.speedMin = 0.5f, s.speedMax = 1.5f;
      s.gravity = {0, -3};
      s.sizeStartMin = 0.05f, s.sizeStartMax = 0.12f;
      break;
    case EffectKind::Bounce:
      s.burst = 10;
      // The angle is measured from the +x axis, so the default direction {0, 1} is a quarter turn
      // from it.
      s.direction = Vec2::SignedAngle({1, 0}, direction);
      s.spread = 110;
      s.lifetimeMin = 0.15f, s.lifetimeMax = 0.35f;
      s.speedMin = 2, s.speedMax = 4.5f;
      s.gravity = {0, 0};
      s.drag = 3;
      s.sizeStartMin = 0.05f, s.sizeStartMax = 0.12f;
      break;
    case EffectKind::Impact:
      // One particle that stays put, since speed and gravity are zero; only its size and alpha
      // change during its 0.3 s.
      s.burst = 1;
      s.lifetimeMin = s.lifetimeMax = 0.3f;
      s.speedMin = s.speedMax = 0;
      s.gravity = {0, 0};
      s.sizeStartMin = s.sizeStartMax = 0.5f;
      s.sizeEnd = 2.2f;
      break;
    case EffectKind::Lightning:
      s.burst = 1;
      s.lifetimeMin = s.lifetimeMax = 0.35f;
      s.speedMin = s.speedMax = 0;
      s.gravity = {0, 0};
      s.sizeStartMin = s.sizeStartMax = 2.0f;
      s.sizeEnd = 4.0f;
      break;
  }
  return s;
}

// Fall, Bounce and Lightning share the spark through the default case, and so would a kind added
// without a case of its own.
std::string_view TextureFor(EffectKind kind) {
  switch (kind) {
    case EffectKind::Pop: return art_paths::SHARD;
    case EffectKind::Impact: return art_paths::RING;
    default: return art_paths::SPARK;
  }
}

}  // namespace

void BuildShooterScenery(engine::World& world, engine::GameObject* parent, const SceneryLayout& layout) {
  engine::Engine& engine = world.engine();
  // Art and sounds are registered before the first sprite below names a generated path.
  RegisterPlayfieldArt(engine);
  RegisterShooterSounds(engine);
  // The sprite is placed by its centre, so half the thickness is added to keep the inner face at
  // wallFaceX: a face at 4 with thickness 0.5 gives 4.25.
  const float wallX = layout.wallFaceX + layout.wallThickness * 0.5f;
  const Vec2 wallSize{layout.wallThickness, layout.wallHeight};
  auto* left = Sprite(world, parent, "WallLeftArt", art_paths::WALL, {-wallX, 0}, wallSize,
                      engine::sorting_layers::FOREGROUND, 0);
  left->flipX = false;
  auto* right = Sprite(world, parent, "WallRightArt", art_paths::WALL, {wallX, 0}, wallSize,
                       engine::sorting_layers::FOREGROUND, 0);
  // The wall picture has its lit edge on the right, which suits the left wall; mirrored, the right
  // wall's lit edge faces the field too.
  right->flipX = true;
  // Order -21 keeps the glow behind the launcher picture at -20.
  Sprite(world, parent, "LauncherGlow", art_paths::LAUNCHER_GLOW, layout.launcher, {1.9f, 1.9f},
         engine::sorting_layers::DEFAULT, -21)
      ->color = Color::Rgb(0x6fc8ff, 0.35f);
  Sprite(world, parent, "LauncherArt", art_paths::LAUNCHER, layout.launcher, {1.05f, 1.05f},
         engine::sorting_layers::DEFAULT, -20);
  // The launcher's size times nextScale: the default 0.72 gives 0.756.
  Sprite(world, parent, "NextBoxArt", art_paths::NEXT_BOX, layout.nextBox,
         {1.05f * layout.nextScale, 1.05f * layout.nextScale}, engine::sorting_layers::DEFAULT, -20);
  world.CreateObject("ShooterEffects", parent)->AddComponent<ShooterEffects>();
  world.CreateObject("PowerEffects", parent)->AddComponent<PowerEffects>();
  world.CreateObject("BlackHoleEffect", parent)->AddComponent<BlackHoleEffect>();
}

// Makes all the emitters up front as children of this object, then publishes the pool in the
// engine's slot, where Of and PlayEffect find it.
void ShooterEffects::Awake() {
  for (int i = 0; i < POOL_SIZE; ++i) {
    engine::GameObject* object = world().CreateObject("Effect" + std::to_string(i), &gameObject());
    pool_[i] = object->AddComponent<engine::ParticleSystem>();
    pool_[i]->settings.playOnStart = false;
    pool_[i]->sortingLayer = engine::sorting_layers::EFFECTS;
  }
  engine().Service<EffectsSlot>().effects = this;
}

void ShooterEffects::OnDestroy() {
  EffectsSlot& slot = engine().Service<EffectsSlot>();
  // Cleared only while it still points here, so a pool that woke later and took the slot keeps it.
  if (slot.effects == this) slot.effects = nullptr;
}

ShooterEffects* ShooterEffects::Of(engine::Engine& engine) { return engine.Service<EffectsSlot>().effects; }

// Takes the emitters in turn: after index 23 next_ wraps to 0, so the 25th effect takes over the
// first emitter even if that one is still busy. Awake must have run, as the pool's pointers are
// null before it. Position, settings and texture are all replaced before the emitter starts.
void ShooterEffects::Play(EffectKind kind, Vec2 position, Color color, Vec2 direction) {
  engine::ParticleSystem* p = pool_[next_];
  next_ = (next_ + 1) % POOL_SIZE;
  p->transform().SetPosition(position);
  p->settings = SettingsFor(kind, color, direction);
  p->SetTexture(std::string(TextureFor(kind)));
  p->Play();
}

void PlayEffect(engine::Engine& engine, EffectKind kind, Vec2 position, Color color, Vec2 direction) {
  if (ShooterEffects* effects = ShooterEffects::Of(engine)) effects->Play(kind, position, color, direction);
}

}  // namespace popfall
