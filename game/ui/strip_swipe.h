// A sideways drag across a strip screen moves along the strip, a page a drag,
// as the bar's buttons do. A tap stays a tap: a press only becomes a drag past
// the interface's drag threshold, and a drag that starts on a button takes the
// press from it.
#pragma once

#include "engine/scene/component.h"
#include "engine/ui/pointer_handler.h"

namespace popfall {

class StripSwipe : public engine::Component, public engine::UIPointerHandler {
 public:
  // At least this far sideways (canvas px), and mostly sideways.
  static constexpr float SWIPE_MIN = 120;

  bool HandlesDrag() const override { return true; }
  void OnEndDrag(const engine::PointerEvent& e) override;
};

}  // namespace popfall
