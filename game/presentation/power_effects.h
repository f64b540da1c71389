// Short animated flashes for the powers' landings: a sprite that grows or
// shrinks, turns and fades over a fraction of a second, from a reused pool.
#pragma once

#include <array>
#include <string>

#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace engine {
class Engine;
class SpriteRenderer;
}  // namespace engine

namespace popfall {

struct FlashSpec {
  std::string texture;  // empty: a flat rectangle of the colour
  engine::Vec2 at;
  engine::Vec2 sizeFrom{1, 1}, sizeTo{1, 1};
  engine::Color from = engine::Color::White(), to = engine::Color::Clear();
  float seconds = 0.4f;
  float delay = 0;     // before it shows
  float rotation = 0;  // degrees
  float spin = 0;      // degrees a second
};

class PowerEffects : public engine::Component {
 public:
  static constexpr int POOL_SIZE = 48;
  static constexpr const char* RING_TEXTURE = "Effects/PowerRing";
  static constexpr const char* GLOW_TEXTURE = "Effects/PowerGlow";

  void Awake() override;
  void OnDestroy() override;
  void Update() override;
  // The oldest flash gives way when all are in use.
  void Play(const FlashSpec& look);
  int Running() const;
  static PowerEffects* Of(engine::Engine& engine);

 private:
  struct Flash {
    FlashSpec look;
    float age = -1;  // < 0: free
    engine::SpriteRenderer* sprite = nullptr;
  };
  void Apply(Flash& flash);
  std::array<Flash, POOL_SIZE> pool_{};
  int next_ = 0;
};

// No-op when no PowerEffects exists (tests without art).
void PlayFlash(engine::Engine& engine, const FlashSpec& look);

}  // namespace popfall
