// Generated art for the scene backgrounds and the tintable ability background.
#pragma once

#include <optional>
#include <string_view>

#include "engine/res/image.h"

namespace engine {
class Resources;
}

namespace popfall {

// The picture for a background path ("Backgrounds/BG_" + a BackgroundIDs name,
// or the tintable ability background); nothing for any other path.
std::optional<engine::Image> MakeBackgroundArt(std::string_view path);

// Serves those paths from the resources, unless a PNG of the same path replaces them.
void RegisterBackgroundArt(engine::Resources& resources);

}  // namespace popfall
