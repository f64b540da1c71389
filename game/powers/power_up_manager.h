// Power-ups, boosts and the characters' abilities.
#pragma once

#include "engine/scene/component.h"

namespace popfall {

// Not built yet: the power classification tests, the boosts and their timers,
// buying with tokens and the abilities. The round lifecycle calls nothing here.
class PowerUpManager : public engine::Component {};

}  // namespace popfall
