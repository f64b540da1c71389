// Generated art of the shooter and the field: aim dots and markers, launcher, next box, walls, trail and particles.
#pragma once

#include <optional>
#include <string_view>

#include "engine/res/image.h"

namespace engine {
class Engine;
}

namespace popfall {

// The picture for one of the shooter or particle paths of art_paths.h; nothing for others.
std::optional<engine::Image> MakeShooterArt(std::string_view path);

// Serves the bubble, shooter and particle paths, unless a PNG of the same path
// replaces them; bubbles follow the engine's colour-symbol setting (BubbleSymbols).
void RegisterPlayfieldArt(engine::Engine& engine);

}  // namespace popfall
