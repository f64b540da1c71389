// Anchor and pivot arithmetic, and resolution through the parents.
#include "engine/ui/rect_transform.h"

#include "engine/anim/animator.h"
#include "engine/gfx/letterbox.h"
#include "engine/scene/game_object.h"

namespace engine {

// Turns anchors, pivot and size into rectangles and chains the scales up to the canvas. Resolve
// recurses to the topmost RectTransform, which is laid out in CanvasBounds, then on the way back
// lays out each element in its parent's unscaled rectangle and composes the maps. Nothing is
// cached, so each Resolve walks the ancestors again.
Rect CanvasBounds() { return {0, 0, CANVAS_WIDTH, CANVAS_HEIGHT}; }

void RectTransform::SetFixed(Vec2 anchor, Vec2 position, Vec2 size) {
  anchorMin = anchorMax = anchor;
  anchoredPosition = position;
  sizeDelta = size;
}

void RectTransform::SetStretch(Vec2 min, Vec2 max, Vec2 offsetMin, Vec2 offsetMax) {
  anchorMin = min;
  anchorMax = max;
  // Edges at anchors + offsets, expressed as a size delta and a pivot position.
  sizeDelta = offsetMax - offsetMin;
  // The pivot is read here, so set it before calling. Fill(10) with a centred pivot gives
  // sizeDelta -20 and anchoredPosition 10 - 20 * 0.5 = 0.
  anchoredPosition = {offsetMin.x + sizeDelta.x * pivot.x, offsetMin.y + sizeDelta.y * pivot.y};
}

Rect RectTransform::LayoutRect(const Rect& parent) const {
  Vec2 a0{parent.x + anchorMin.x * parent.w, parent.y + anchorMin.y * parent.h};
  Vec2 a1{parent.x + anchorMax.x * parent.w, parent.y + anchorMax.y * parent.h};
  Vec2 size = (a1 - a0) + sizeDelta;
  Vec2 pivotPoint{a0.x + (a1.x - a0.x) * pivot.x + anchoredPosition.x, a0.y + (a1.y - a0.y) * pivot.y + anchoredPosition.y};
  return {pivotPoint.x - size.x * pivot.x, pivotPoint.y - size.y * pivot.y, size.x, size.y};
}

UIAffine RectTransform::LocalVisual(const Rect& layout) const {
  Vec2 scale = localScale;
  Vec2 shift{};
  if (const Animator* anim = gameObject().GetComponent<Animator>(); anim && anim->enabled()) {
    const AnimatedProperties& p = anim->properties();
    scale = {scale.x * p.scale.x, scale.y * p.scale.y};
    shift = p.positionOffset;
  }
  // Taking pivotPoint * scale off the offset keeps the pivot in place: a pivot at 50 with scale 2
  // gives offset -50, and 50 * 2 - 50 = 50.
  Vec2 pivotPoint{layout.x + layout.w * pivot.x, layout.y + layout.h * pivot.y};
  // p → pivot + shift + (p − pivot) · scale
  return {scale, {pivotPoint.x + shift.x - pivotPoint.x * scale.x, pivotPoint.y + shift.y - pivotPoint.y * scale.y}};
}

RectTransform* RectTransform::ParentRect() const {
  // Ancestors without a RectTransform are skipped, since they have no rectangle of their own.
  for (GameObject* p = transform().Parent(); p; p = p->transform().Parent())
    if (auto* rt = p->GetComponent<RectTransform>()) return rt;
  return nullptr;
}

RectTransform::Resolved RectTransform::Resolve() const {
  Resolved r;
  Rect parentLayout = CanvasBounds();
  if (RectTransform* parent = ParentRect()) {
    Resolved pr = parent->Resolve();
    parentLayout = pr.layout;
    r.parentToCanvas = pr.toCanvas;
  }
  r.layout = LayoutRect(parentLayout);
  r.toCanvas = r.parentToCanvas.Then(LocalVisual(r.layout));
  return r;
}

Rect RectTransform::CanvasRect() const {
  Resolved r = Resolve();
  return r.toCanvas.Apply(r.layout);
}

UIAffine RectTransform::ChildToCanvas() const { return Resolve().toCanvas; }

}  // namespace engine
