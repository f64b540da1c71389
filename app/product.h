// The program's own names, which the engine takes as settings: the window title, and where its resources may be.
#pragma once

#include "engine/res/resources.h"

namespace popfall::product {

inline constexpr const char* NAME = "Popfall";
// $POPFALL_RESOURCES, then <prefix>/share/popfall/resources beside an installed binary.
inline const engine::Resources::Lookup RESOURCES{"POPFALL_RESOURCES", "popfall"};

}  // namespace popfall::product
