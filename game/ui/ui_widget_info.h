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

}  // namespace popfall
