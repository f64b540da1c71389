// A pressable control: click callbacks, pressed and disabled looks, the shared click lock-out.
#pragma once

#include <functional>
#include <vector>

#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/ui/pointer_handler.h"

namespace engine {

class UIGraphic;

class Button : public Component, public UIPointerHandler {
 public:
  bool interactable = true;
  // Pointer clicks go through the UISystem's lock-out, so two quick taps on
  // two buttons act once; off for controls that must take every tap.
  bool useClickLockout = true;
  // Tinted by state; defaults to the graphic on the same object.
  UIGraphic* targetGraphic = nullptr;
  Color normalColor = Color::White();
  Color pressedColor{0.78f, 0.78f, 0.78f, 1};
  Color disabledColor{0.6f, 0.6f, 0.6f, 0.6f};

  void AddOnClick(std::function<void()> handler) { onClick_.push_back(std::move(handler)); }
  void ClearOnClick() { onClick_.clear(); }
  // Raises the click as code (the back key, tests): no lock-out, but only when interactable.
  void Click();
  // Interactable here and in every group above it.
  bool IsInteractable() const;
  bool pressed() const { return pressed_; }

  void Awake() override;
  void LateUpdate() override;
  void OnDisable() override { pressed_ = false; }

  void OnPointerDown(const PointerEvent&) override;
  void OnPointerUp(const PointerEvent&, bool inside) override;
  void OnPointerCancel() override { pressed_ = false; }

 private:
  std::vector<std::function<void()>> onClick_;
  bool pressed_ = false;
};

}  // namespace engine
