// Scroll limits from the viewport and content rects, drag, and coasting.
#include "engine/ui/scroll_view.h"

#include <cmath>

#include "engine/engine.h"
#include "engine/scene/game_object.h"
#include "engine/ui/rect_transform.h"

namespace engine {

ScrollView::Range ScrollView::Limits() const {
  auto* view = gameObject().GetComponent<RectTransform>();
  Range r{content ? content->anchoredPosition : Vec2{}, content ? content->anchoredPosition : Vec2{}};
  if (!view || !content) return r;
  // Both rects in one layout space (the content is a child of the viewport);
  // the content moves 1:1 with its anchoredPosition.
  Rect v = view->Resolve().layout;
  Rect c = content->LayoutRect(v);
  Vec2 pos = content->anchoredPosition;
  auto axis = [](float viewMin, float viewSize, float contentMin, float contentSize, float p, float& lo, float& hi) {
    float atStart = p + (viewMin - contentMin);                            // content edge on the view's top/left
    float atEnd = p + (viewMin + viewSize) - (contentMin + contentSize);   // content edge on the view's bottom/right
    lo = contentSize <= viewSize ? atStart : atEnd;
    hi = atStart;
  };
  if (horizontal) axis(v.x, v.w, c.x, c.w, pos.x, r.min.x, r.max.x);
  if (vertical) axis(v.y, v.h, c.y, c.h, pos.y, r.min.y, r.max.y);
  return r;
}

Vec2 ScrollView::MoveContent(Vec2 delta) {
  if (!content) return delta;
  if (!horizontal) delta.x = 0;
  if (!vertical) delta.y = 0;
  Range r = Limits();
  Vec2 want = content->anchoredPosition + delta;
  Vec2 got{std::clamp(want.x, r.min.x, r.max.x), std::clamp(want.y, r.min.y, r.max.y)};
  Vec2 before = content->anchoredPosition;
  content->anchoredPosition = got;
  if (got != before) Notify();
  return want - got;
}

void ScrollView::OnBeginDrag(const PointerEvent&) {
  dragging_ = true;
  velocity_ = {};
  frameDrag_ = {};
}

void ScrollView::OnDrag(const PointerEvent& e) {
  auto* view = gameObject().GetComponent<RectTransform>();
  // Pointer deltas are canvas pixels; the content moves in the viewport's (maybe scaled) space.
  Vec2 scale = view ? view->ChildToCanvas().scale : Vec2{1, 1};
  Vec2 d{scale.x != 0 ? e.delta.x / scale.x : 0, scale.y != 0 ? e.delta.y / scale.y : 0};
  MoveContent(d);
  frameDrag_ += d;
}

void ScrollView::Update() {
  float dt = time().unscaledDeltaTime;
  if (dt <= 0) return;
  if (dragging_) {
    // Follows the finger's recent speed, so a drag that stops before release does not coast.
    Vec2 now = frameDrag_ / dt;
    velocity_ = Vec2::Lerp(velocity_, now, std::min(1.0f, dt * 10));
    frameDrag_ = {};
    return;
  }
  if (!inertia || velocity_ == Vec2{}) return;
  Vec2 blocked = MoveContent(velocity_ * dt);
  // Reaching an edge ends the coast on that axis.
  if (blocked.x != 0) velocity_.x = 0;
  if (blocked.y != 0) velocity_.y = 0;
  velocity_ *= std::pow(std::clamp(decelerationRate, 0.0f, 1.0f), dt);
  if (velocity_.Length() < STOP_SPEED) velocity_ = {};
}

Vec2 ScrollView::NormalizedPosition() const {
  if (!content) return {};
  Range r = Limits();
  Vec2 p = content->anchoredPosition;
  // anchoredPosition falls as the content scrolls on (up or left), from max to min.
  return {r.max.x > r.min.x ? (r.max.x - p.x) / (r.max.x - r.min.x) : 0,
          r.max.y > r.min.y ? (r.max.y - p.y) / (r.max.y - r.min.y) : 0};
}

void ScrollView::SetNormalizedPosition(Vec2 n) {
  if (!content) return;
  Range r = Limits();
  Vec2 target{Lerp(r.max.x, r.min.x, Clamp01(n.x)), Lerp(r.max.y, r.min.y, Clamp01(n.y))};
  if (horizontal) content->anchoredPosition.x = target.x;
  if (vertical) content->anchoredPosition.y = target.y;
  velocity_ = {};
  Notify();
}

void ScrollView::Notify() {
  if (onValueChanged_.empty()) return;
  Vec2 n = NormalizedPosition();
  auto handlers = onValueChanged_;
  for (auto& h : handlers) h(n);
}

}  // namespace engine
