// The shake: a damped swing on real time, back to where the control rests.
#include "game/ui/ui_shake.h"

#include <cmath>

#include "engine/engine.h"
#include "engine/scene/game_object.h"
#include "engine/ui/rect_transform.h"

namespace popfall {

// Swings a control sideways on unscaled time: Shake starts the countdown in left_, Update moves x
// around restX_, and OnDisable restores x if the swing is cut short.
void UIShake::Shake() {
  auto* rect = gameObject().GetComponent<engine::RectTransform>();
  if (!rect) return;
  // A call during a swing keeps the old restX_, since the current x is displaced.
  if (left_ <= 0) restX_ = rect->anchoredPosition.x;
  left_ = SECONDS;
}

void UIShake::Update() {
  if (left_ <= 0) return;
  auto* rect = gameObject().GetComponent<engine::RectTransform>();
  if (!rect) return;
  left_ = std::max(0.0f, left_ - engine().time().unscaledDeltaTime);
  const float t = left_ / SECONDS;
  // Three sine cycles under a shrinking amplitude: at t = 0.75 the offset is -10.5, at t = 0 it is
  // zero.
  rect->anchoredPosition.x = restX_ + DISTANCE * t * std::sin((1 - t) * 6 * 3.14159265f);
}

void UIShake::OnDisable() {
  if (left_ <= 0) return;
  left_ = 0;
  if (auto* rect = gameObject().GetComponent<engine::RectTransform>()) rect->anchoredPosition.x = restX_;
}

}  // namespace popfall
