// A horizontal value control: drag or tap along it; moves its fill and handle.
#pragma once

#include <functional>
#include <vector>

#include "engine/scene/component.h"
#include "engine/ui/pointer_handler.h"

namespace engine {

class RectTransform;

class Slider : public Component, public UIPointerHandler {
 public:
  float minValue = 0;
  float maxValue = 1;
  bool wholeNumbers = false;
  bool interactable = true;
  // Stretched from the left to the value / placed at the value; both optional.
  RectTransform* fillRect = nullptr;
  RectTransform* handleRect = nullptr;

  float value() const { return value_; }
  float NormalizedValue() const;
  // Clamped (and rounded with wholeNumbers); listeners hear only real changes.
  void SetValue(float value, bool notify = true);
  void AddOnValueChanged(std::function<void(float)> handler) { onValueChanged_.push_back(std::move(handler)); }

  bool HandlesDrag() const override { return true; }
  void OnPointerDown(const PointerEvent& e) override { SetFromPointer(e.position); }
  void OnDrag(const PointerEvent& e) override { SetFromPointer(e.position); }
  void LateUpdate() override;

 private:
  void SetFromPointer(Vec2 canvasPoint);

  float value_ = 0;
  std::vector<std::function<void(float)>> onValueChanged_;
};

}  // namespace engine
