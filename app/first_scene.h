// The scene the app opens on until the game provides its own: background, walls, a drag preview.
#pragma once

#include "engine/engine.h"
#include "engine/platform/app_options.h"

namespace popfall {

// Registers the art factories it needs and builds the scene's objects.
void BuildFirstScene(engine::Engine& engine, const engine::AppOptions& options);

}  // namespace popfall
