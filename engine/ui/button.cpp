// Button state, looks and click delivery.
#include "engine/ui/button.h"

#include "engine/engine.h"
#include "engine/scene/game_object.h"
#include "engine/ui/ui_graphic.h"
#include "engine/ui/ui_node.h"
#include "engine/ui/ui_system.h"

namespace engine {

// A press is remembered in pressed_ on pointer down, turned into handler calls by Click on
// release, and shown by LateUpdate through the tint that UIGraphic::FinalColor multiplies in.
void Button::Awake() {
  if (!targetGraphic) targetGraphic = gameObject().GetComponent<UIGraphic>();
}

bool Button::IsInteractable() const { return interactable && enabled() && IsInteractableInHierarchy(gameObject()); }

void Button::Click() {
  if (!IsInteractable()) return;
  // Copied: a handler may add or clear handlers, or destroy this button.
  auto handlers = onClick_;
  for (auto& h : handlers) h();
}

void Button::OnPointerDown(const PointerEvent&) { pressed_ = IsInteractable(); }

void Button::OnPointerUp(const PointerEvent&, bool inside) {
  bool wasPressed = pressed_;
  pressed_ = false;
  if (!wasPressed || !inside || !IsInteractable()) return;
  // Checked only after the release has qualified, so a release outside the button does not reach
  // the shared lock-out.
  if (useClickLockout && !UISystem::Of(engine()).TryAcceptClick()) return;
  Click();
}

void Button::LateUpdate() {
  if (!targetGraphic) return;
  targetGraphic->stateTint = !IsInteractable() ? disabledColor : pressed_ ? pressedColor : normalColor;
}

}  // namespace engine
