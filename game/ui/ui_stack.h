// Lays the shown children of a widget out in a row or a column, centred, so a
// screen that hides a control (restart outside challenge rounds) closes the gap.
#pragma once

#include "engine/scene/component.h"

namespace popfall {

class UIStack : public engine::Component {
 public:
  bool vertical = true;
  float gap = 36;  // canvas px between neighbours
  // A list: the shown children hang from the start edge (top or leading side) instead of gathering in the middle.
  bool fromStart = false;
  // The stack is stretched over its parent (a card) less a fixed band: the
  // parent grows or shrinks so the band plus the shown children just fit.
  bool fitParent = false;
  // A row runs from the right in a right-to-left language (the mirror pass turns it).
  bool rightToLeft = false;

  void LateUpdate() override;
};

}  // namespace popfall
