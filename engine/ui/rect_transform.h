// Placement of an interface element inside its parent's rectangle, in canvas pixels (y down).
#pragma once

#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/ui/ui_affine.h"

namespace engine {

// Anchors are fractions of the parent rectangle (0,0 its top-left, 1,1 its
// bottom-right). With both anchors at one point the element has a fixed size
// (sizeDelta) placed at anchoredPosition from that point; with anchors apart
// it stretches, and sizeDelta is what it adds to the anchored span. The pivot
// (fractions of the element) is the point anchoredPosition places and the
// centre of localScale and of an animator's scale.
class RectTransform : public Component {
 public:
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 anchoredPosition{};
  Vec2 sizeDelta{100, 100};
  Vec2 localScale{1, 1};

  // Fixed size centred on the anchor point.
  void SetFixed(Vec2 anchor, Vec2 position, Vec2 size);
  // Stretches between the anchors, with edges moved by offsetMin (top-left) and offsetMax (bottom-right).
  void SetStretch(Vec2 min, Vec2 max, Vec2 offsetMin = {}, Vec2 offsetMax = {});
  // Fills the parent, inset on every side.
  void Fill(float inset = 0) { SetStretch({0, 0}, {1, 1}, {inset, inset}, {-inset, -inset}); }

  // Where this element lies in its parent's layout space (before any scale or animation).
  Rect LayoutRect(const Rect& parentLayout) const;
  // Maps this element's layout space through its own scale and animation.
  UIAffine LocalVisual(const Rect& layout) const;

  // Its rectangle on the canvas after the scales and animations of it and its ancestors.
  Rect CanvasRect() const;
  // Maps the layout space of this element's children to the canvas.
  UIAffine ChildToCanvas() const;
  // Layout rectangle and the map of the space it lives in, resolved up to the canvas.
  struct Resolved {
    Rect layout;
    UIAffine parentToCanvas;  // maps the space `layout` is in
    UIAffine toCanvas;        // parentToCanvas then this element's own scale and animation
  };
  Resolved Resolve() const;

  RectTransform* ParentRect() const;
};

// The whole canvas in reference pixels: the layout of a root element's parent.
Rect CanvasBounds();

}  // namespace engine
