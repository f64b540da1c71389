// A clipped viewport whose content is dragged, coasts with inertia and stops at its edges.
#pragma once

#include <functional>
#include <vector>

#include "engine/core/math.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/pointer_handler.h"

namespace engine {

class RectTransform;

// The viewport is this object's rect; `content` (a child) moves inside it and
// may not uncover the viewport: content shorter than the viewport stays at
// its top (or left). It runs on real time, so lists scroll while paused.
class ScrollView : public RectMask, public UIPointerHandler {
 public:
  static constexpr float DEFAULT_DECELERATION = 0.135f;
  static constexpr float STOP_SPEED = 5.0f;  // canvas pixels per second

  RectTransform* content = nullptr;
  bool horizontal = false;
  bool vertical = true;
  bool inertia = true;
  // Fraction of the speed kept after one second of coasting.
  float decelerationRate = DEFAULT_DECELERATION;

  Vec2 velocity() const { return velocity_; }
  bool dragging() const { return dragging_; }
  // 0 at the top (left) edge, 1 at the bottom (right); 0 when the content fits.
  Vec2 NormalizedPosition() const;
  void SetNormalizedPosition(Vec2 position);
  void StopMovement() { velocity_ = {}; }
  void AddOnValueChanged(std::function<void(Vec2)> handler) { onValueChanged_.push_back(std::move(handler)); }

  bool HandlesDrag() const override { return true; }
  void OnPointerDown(const PointerEvent&) override { StopMovement(); }
  void OnBeginDrag(const PointerEvent&) override;
  void OnDrag(const PointerEvent& e) override;
  void OnEndDrag(const PointerEvent&) override { dragging_ = false; }
  void Update() override;

  // Moves the content by a layout-space delta within its limits; returns the part that was blocked.
  Vec2 MoveContent(Vec2 delta);

 private:
  struct Range {
    Vec2 min, max;  // allowed content anchoredPosition
  };
  Range Limits() const;
  void Notify();

  Vec2 velocity_{};
  Vec2 frameDrag_{};
  bool dragging_ = false;
  std::vector<std::function<void(Vec2)>> onValueChanged_;
};

}  // namespace engine
