// Video advertisement sessions and their rewards.
#pragma once

#include "engine/scene/component.h"

namespace popfall {

// Not built yet: the video-ad bridge, its messages and the reward on a
// completed view. The round lifecycle calls nothing here.
class FreeWheelManager : public engine::Component {};

}  // namespace popfall
