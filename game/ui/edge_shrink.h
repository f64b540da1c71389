// The two list effects that shrink items near the edges of a scrolling list:
// `ScrollShrink` (on a scroll view: each item's scale follows its distance
// from the viewport's nearer edge) and `ShrinkScrollEdgeItems` (on a frame
// with a container moving inside it: each item follows a shrink curve at the
// limits, and arrows say there is more on a side). A layout gives a widget one
// of them with its "edgeShrink" member; the layout builder adds it.
#pragma once

#include <vector>

#include "engine/scene/component.h"
#include "game/ui/edge_shrink_rules.h"

namespace engine {
class GameObject;
class RectTransform;
class ScrollView;
}  // namespace engine

namespace popfall {

struct ScrollShrinkItem {
  engine::RectTransform* rectTransform = nullptr;
};
using ScollShrinkItem = ScrollShrinkItem;

// What both effects share: the axis, the arrows, and how near an edge the shrinking starts.
class EdgeShrinkBase : public engine::Component {
 public:
  using Directions = ShrinkDirection;

  Directions direction = Directions::Vertical;
  // Shown while there is more of the list on their side (hidden, not animated: our arrows are plain widgets).
  engine::GameObject* leftArrowAnim = nullptr;
  engine::GameObject* rightArrowAnim = nullptr;
  float edgeShrinkProximity = EdgeShrinkSettings::DEFAULT_PROXIMITY;
  float minScale = 0;
  float maxScale = 1;

  void Configure(const EdgeShrinkSettings& settings);

 protected:
  EdgeShrinkSettings Settings() const;
};

class ScrollShrink : public EdgeShrinkBase {
 public:
  engine::ScrollView* scrollView = nullptr;  // on this object, the viewport
  engine::RectTransform* content = nullptr;
  engine::RectTransform* viewport = nullptr;
  std::vector<ScrollShrinkItem> scrollItems;

  // Takes the scroll view, its content and viewport, and the items under the content.
  void OnEnable() override;
  // After the scroll view has moved this frame.
  void LateUpdate() override;
};

class ShrinkScrollEdgeItems : public EdgeShrinkBase {
 public:
  engine::RectTransform* frameRect = nullptr;      // this object
  engine::RectTransform* containerRect = nullptr;  // a child of the frame that moves inside it
  std::vector<ScollShrinkItem> scrollItems;
  float leftLimit = 0;
  float rightLimit = 0;
  bool showLeftArrow = false;
  bool showRightArrow = false;

  void OnEnable() override;
  void LateUpdate() override;
};

// Adds the layout's effect to a built widget; its arrows are bound once the whole panel is built.
EdgeShrinkBase* AddEdgeShrink(engine::GameObject& widget, const EdgeShrinkSettings& settings);

}  // namespace popfall
