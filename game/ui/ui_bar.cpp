// Bar fill easing.
#include "game/ui/ui_bar.h"

#include <algorithm>

#include "engine/scene/game_object.h"
#include "engine/time/time.h"
#include "engine/ui/rect_transform.h"

namespace popfall {

// Eases a bar's fill: a new target restarts the ease from the width now shown, and each late
// update advances it and writes the fill's anchors.
void UIBar::SetValue(float value, bool instantly) {
  value = std::clamp(value, 0.0f, 1.0f);
  if (instantly) {
    target_ = shown_ = value;
    t_ = 1;
    Apply();
    return;
  }
  if (value == target_) return;
  from_ = shown_;
  target_ = value;
  t_ = 0;
}

void UIBar::LateUpdate() {
  if (t_ < 1) {
    t_ = easeSeconds > 0 ? std::min(1.0f, t_ + time().unscaledDeltaTime / easeSeconds) : 1;
    // Fast at first, then slowing: at half the time, 1 - 0.5 * 0.5 = 0.75 of the way is covered.
    const float e = 1 - (1 - t_) * (1 - t_);
    shown_ = from_ + (target_ - from_) * e;
  }
  Apply();
}

void UIBar::Apply() {
  if (!fill) return;
  const bool fromRight = mirror && rightToLeft;
  fill->anchorMin = {fromRight ? 1 - shown_ : 0, 0};
  fill->anchorMax = {fromRight ? 1 : shown_, 1};
  if (fill->gameObject().activeSelf() != (shown_ > 0.001f)) fill->gameObject().SetActive(shown_ > 0.001f);
}

}  // namespace popfall
