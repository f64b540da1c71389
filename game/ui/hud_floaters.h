// What flies over the HUD from the playfield: the ability charge of each pop
// of the character's colour, carried to the meter, and the "+N" of each pop.
#pragma once

#include <array>
#include <cstdint>

#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "game/core/ball_types.h"

namespace engine {
class GameObject;
class RectTransform;
class UIImage;
class UIText;
}  // namespace engine

namespace popfall {

// Each marker is one pop's charge: when it reaches the meter, and only then,
// the meter takes it (`Mainscript::AddPoppedBubble`). A marker still flying
// when the HUD goes away is credited at once; a new round drops the old ones.
class AbilityFlyout : public engine::Component {
 public:
  static constexpr int MAX_MARKERS = 32;
  static constexpr float FLIGHT_SECONDS = 0.45f;
  static constexpr float MARKER_SIZE = 54;

  engine::RectTransform* target = nullptr;  // the ability button

  // A pop at `world` of `color` sets off towards the meter (canvas pixels are worked out here).
  void Carry(engine::Vec2 world, BallColors color);
  // Markers in the air.
  int Flying() const;
  // Every marker still flying lands now (the HUD is leaving); Clear drops them uncredited.
  void LandAll();
  void Clear();

  void OnEnable() override;
  void Update() override;
  void OnDisable() override;

 private:
  struct Marker {
    engine::GameObject* object = nullptr;
    engine::Vec2 from, to;
    float t = -1;  // < 0: free
  };
  void Land(Marker& marker);
  std::array<Marker, MAX_MARKERS> markers_{};
};

// PointsTextUpdater: a "+N" rises and fades where a bubble popped.
class PointsTextUpdater : public engine::Component {
 public:
  static constexpr int MAX_TEXTS = 24;
  static constexpr float RISE_SECONDS = 0.7f, RISE_PIXELS = 90;

  void Show(engine::Vec2 world, std::int32_t points);
  void OnEnable() override;
  void Update() override;
  void OnDisable() override;

 private:
  struct Floater {
    engine::GameObject* object = nullptr;
    engine::Vec2 at;
    float t = -1;
  };
  std::array<Floater, MAX_TEXTS> texts_{};
};

}  // namespace popfall
