// Small motion for in-round pieces (countdown, combo, bonus, feedback,
// warnings): pop in, stay or fade, pulse, on the round's clock.
#pragma once

#include <string_view>

#include "engine/scene/component.h"

namespace engine {
class CanvasGroup;
class RectTransform;
}  // namespace engine

namespace popfall {

class UIPopup : public engine::Component {
 public:
  enum class Clip { On, Off, Popup, Tick };
  static constexpr float IN_SECONDS = 0.22f, HOLD_SECONDS = 0.9f, OUT_SECONDS = 0.3f, TICK_SECONDS = 0.3f;

  // Real time for pieces that must move while the round is stopped.
  bool unscaled = false;

  // On: pops in and stays; Off: fades out and hides; Popup: in, hold, out;
  // Tick: a pulse while shown. Hidden objects become active for On, Popup and Tick.
  void Play(Clip clip);
  // Named as the layouts and the round's callers name the clips.
  void Play(std::string_view clipName);
  bool Showing() const;

  void Awake() override;
  void LateUpdate() override;

 private:
  void Pose(float scale, float alpha);
  engine::CanvasGroup* group_ = nullptr;
  engine::RectTransform* rect_ = nullptr;
  Clip clip_ = Clip::Off;
  float t_ = 0;
  bool hidden_ = true;
};

}  // namespace popfall
