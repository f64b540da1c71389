// A number label that counts to each new value instead of jumping.
#pragma once

#include <cstdint>

#include "engine/scene/component.h"

namespace engine {
class UIText;
}

namespace popfall {

class SmoothScore : public engine::Component {
 public:
  float time = 1;   // seconds a count takes
  float timer = 1;  // at `time`: no count running
  std::int32_t target = 0, oldValue = 0, currentValue = 0;
  engine::UIText* label = nullptr;  // its own object's when not set
  bool unscaled = false;            // counts on real time (screens over a stopped round)

  void SetTargetValue(std::int32_t value, bool instantly);
  std::int32_t GetCurrentValue() const { return currentValue; }
  std::int32_t GetTargetValue() const { return target; }

  void Awake() override;
  void Update() override;

 private:
  void Show();
};

}  // namespace popfall
