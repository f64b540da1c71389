// A progress bar: a rounded track and a fill that eases to its value on real
// time and fills from the reading direction's start edge.
#pragma once

#include "engine/scene/component.h"

namespace engine {
class RectTransform;
}

namespace popfall {

class UIBar : public engine::Component {
 public:
  engine::RectTransform* fill = nullptr;
  bool mirror = true;       // fills from the right in right-to-left languages
  bool rightToLeft = false;  // set by the language pass
  float easeSeconds = 0.25f;

  // The value the fill eases to, clamped to 0..1; `instantly` skips the ease
  // (a bar that empties at a rank boundary must not run backwards).
  void SetValue(float value, bool instantly = false);
  float value() const { return target_; }
  float shown() const { return shown_; }

  void LateUpdate() override;

 private:
  void Apply();
  float target_ = 0;
  float shown_ = 0;
  float from_ = 0;
  float t_ = 1;
};

}  // namespace popfall
