// Generated interface icons: one stroke, one corner radius and one light for
// every icon, served under "UI/" and overridable by a PNG at the same path.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "engine/res/image.h"

namespace engine {
class Resources;
}

namespace popfall {

// "UI/Icons/<name>", "UI/StatBonus/StatBonus_<stat>", "UI/Traits/Trait_<trait>".
void RegisterUIArt(engine::Resources& resources);

// The pixels of a known icon path; none for a path no icon answers.
std::optional<engine::Image> MakeUIArt(std::string_view path);

// Every icon path the generator answers (the validator checks layouts against them).
std::vector<std::string> GeneratedUIArtPaths();

}  // namespace popfall
