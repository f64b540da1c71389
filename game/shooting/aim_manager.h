// Touch aiming and shooting from the launcher.
#pragma once

#include "engine/scene/component.h"

namespace popfall {

// Not built yet: reading the pointer, the predicted path with its wall bounce,
// the aim line and releasing the shot. The round lifecycle calls nothing here.
class AimManager : public engine::Component {
 public:
  bool aimingLocked = false;
};

}  // namespace popfall
