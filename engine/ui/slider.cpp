// Slider value mapping and its visuals.
#include "engine/ui/slider.h"

#include <cmath>

#include "engine/scene/game_object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_node.h"

namespace engine {

// Keeps the value in its own units and converts at both ends: SetFromPointer maps pointer x to a
// fraction of the rect and then to a value, and LateUpdate maps the value back to a fraction for
// the anchors.
float Slider::NormalizedValue() const { return InverseLerp(minValue, maxValue, value_); }

void Slider::SetValue(float v, bool notify) {
  // The limits may be given in reverse, but std::clamp needs them in order.
  float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
  v = std::clamp(v, lo, hi);
  if (wholeNumbers) v = std::round(v);
  if (v == value_) return;
  value_ = v;
  if (!notify) return;
  // Copied so that a handler adding listeners does not invalidate the loop.
  auto handlers = onValueChanged_;
  for (auto& h : handlers) h(value_);
}

void Slider::SetFromPointer(Vec2 p) {
  if (!interactable || !IsInteractableInHierarchy(gameObject())) return;
  auto* rt = gameObject().GetComponent<RectTransform>();
  if (!rt) return;
  Rect r = rt->CanvasRect();
  float t = r.w > 0 ? Clamp01((p.x - r.x) / r.w) : 0;
  SetValue(Lerp(minValue, maxValue, t));
}

void Slider::LateUpdate() {
  float t = NormalizedValue();
  if (fillRect) {
    fillRect->anchorMin = {0, fillRect->anchorMin.y};
    fillRect->anchorMax = {t, fillRect->anchorMax.y};
  }
  if (handleRect) {
    handleRect->anchorMin.x = t;
    handleRect->anchorMax.x = t;
  }
}

}  // namespace engine
