// Lays the shown children of a widget out in a row or a column, centred, so a
// screen that hides a control (restart outside challenge rounds) closes the gap.
#pragma once

#include "engine/scene/component.h"

namespace popfall {

class UIStack : public engine::Component {
 public:
  bool vertical = true;
  float gap = 36;  // canvas px between neighbours

  void LateUpdate() override;
};

}  // namespace popfall
