// The black hole's screen effect: the field darkens and bends around where a
// black hole landed, rises, holds and falls away over 1.4 s. The curves are
// plain numbers (BlackHoleScreen); the component draws them over the field.
#pragma once

#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace engine {
class SpriteRenderer;
}

namespace popfall {

struct BlackHoleScreen {
  struct Pair {
    float start, peak;
  };
  float timeUp = 0.8f, timeDown = 0.4f, timeHold = 0.2f;
  Pair darkAnim{0.0f, 0.1f};         // the dark core's radius, in view heights
  Pair distortionAnim{0.0f, -2.0f};  // how far the light bends around it
  float darkRange = 0.1f, distortion = -2.0f;
  float timer = 0;
  int positionCount = 0;
  engine::Vec2 centre{};

  BlackHoleScreen() : timer(Duration()) {}
  float Duration() const { return timeUp + timeDown + timeHold; }
  bool Idle() const { return timer >= Duration(); }
  // A landing at p: taken while idle or in the first half second; a second
  // landing shares the centre with the first (their mean). False when refused.
  bool SetViewport(engine::Vec2 p);
  // Rising, holding, falling; back to idle (count and centre cleared) at the end.
  void Step(float dt);
};

class BlackHoleEffect : public engine::Component {
 public:
  static constexpr const char* CORE_TEXTURE = "Effects/BlackHoleCore";
  static constexpr const char* LENS_TEXTURE = "Effects/BlackHoleLens";

  BlackHoleScreen screen;

  void Awake() override;
  void Update() override;
  void OnDestroy() override;
  // Starts (or joins) the effect at a world position.
  void ActivateAt(engine::Vec2 world);
  bool Running() const { return !screen.Idle(); }
  static BlackHoleEffect* Of(engine::Engine& engine);

 private:
  void Draw();
  engine::SpriteRenderer* core_ = nullptr;
  engine::SpriteRenderer* lens_ = nullptr;
  engine::SpriteRenderer* veil_ = nullptr;
  float spin_ = 0;
};

}  // namespace popfall
