// What a built widget keeps of its layout for later passes: whether it mirrors
// in right-to-left languages.
#pragma once

#include "engine/scene/component.h"

namespace popfall {

class UIWidgetInfo : public engine::Component {
 public:
  bool mirror = true;
};

// Mirrors every widget below `root` that allows it: anchors, pivots and
// positions across the vertical axis, start/end text alignment, and art that
// points one way (MirroredArt). Applying it twice restores the layout.
void MirrorWidgets(engine::GameObject& root);

// Mirrors the children of `root` (and turns its bars) when the current
// language's reading direction differs from `rightToLeft`, which it updates.
void FollowReadingDirection(engine::GameObject& root, bool& rightToLeft);

// Keeps the widgets below its object in the language's reading direction, for
// a scene without the game's UI root (the agreement).
class UIReadingDirection : public engine::Component {
 public:
  void Update() override { FollowReadingDirection(gameObject(), rightToLeft_); }

 private:
  bool rightToLeft_ = false;
};

}  // namespace popfall
