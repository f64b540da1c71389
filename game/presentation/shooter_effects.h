// The shooter's scenery (walls, launcher and next-box art) and its pooled effects: pops, falls, bounces, impacts, flashes.
#pragma once

#include <array>

#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace engine {
class Engine;
class GameObject;
class ParticleSystem;
class World;
}  // namespace engine

namespace popfall {

struct SceneryLayout {
  engine::Vec2 launcher;
  engine::Vec2 nextBox;
  float nextScale = 0.72f;
  float wallFaceX = 0;  // the walls' inner faces at ±this
  float wallThickness = 0;
  float wallHeight = 16.0f;
};

// Sprites for the two walls, the launcher and the next box under `parent`;
// makes the effects pool too. Registers the playfield art and sounds.
void BuildShooterScenery(engine::World& world, engine::GameObject* parent, const SceneryLayout& layout);

enum class EffectKind { Pop, Fall, Bounce, Impact, Lightning };

// A pool of particle emitters reused in turn, so effects cost no objects per shot.
class ShooterEffects : public engine::Component {
 public:
  static constexpr int POOL_SIZE = 24;

  void Awake() override;
  void OnDestroy() override;
  void Play(EffectKind kind, engine::Vec2 position, engine::Color color, engine::Vec2 direction = {0, 1});
  static ShooterEffects* Of(engine::Engine& engine);

 private:
  std::array<engine::ParticleSystem*, POOL_SIZE> pool_{};
  int next_ = 0;
};

// No-ops when the scenery has not been built (tests without art).
void PlayEffect(engine::Engine& engine, EffectKind kind, engine::Vec2 position, engine::Color color,
                engine::Vec2 direction = {0, 1});

}  // namespace popfall
