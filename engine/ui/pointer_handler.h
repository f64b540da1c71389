// What a canvas control answers to: presses, releases and drags routed by the UISystem.
#pragma once

#include "engine/core/math.h"

namespace engine {

struct PointerEvent {
  Vec2 position;       // canvas pixels
  Vec2 delta;          // since the last event of this press
  Vec2 pressPosition;  // where the press began
};

class UIPointerHandler {
 public:
  virtual ~UIPointerHandler() = default;
  // Controls that drag from the first move (sliders, scroll views) say so; a
  // press on anything else turns into a drag of the nearest such control above it.
  virtual bool HandlesDrag() const { return false; }
  virtual void OnPointerDown(const PointerEvent&) {}
  // `inside`: released over the same control, so it counts as a click.
  virtual void OnPointerUp(const PointerEvent&, bool /*inside*/) {}
  // The press went to a drag, the control went away or the pointer was cancelled.
  virtual void OnPointerCancel() {}
  virtual void OnBeginDrag(const PointerEvent&) {}
  virtual void OnDrag(const PointerEvent&) {}
  virtual void OnEndDrag(const PointerEvent&) {}
};

}  // namespace engine
