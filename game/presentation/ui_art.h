// Generated interface icons: one stroke, one corner radius and one light for
// every icon, served under "UI/" and overridable by a PNG at the same path.
#pragma once

#include <optional>
#include <string>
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

// Art that points one way (the switches' knobs, the arrows, the back arrow)
// turns round in a right-to-left language: "PATH@mirrored" is PATH flipped
// left to right. The other way of such a path (either way round), or none for
// art that points nowhere.
inline constexpr std::string_view MIRRORED_ART_SUFFIX = "@mirrored";
std::optional<std::string> MirroredArt(std::string_view path);

}  // namespace popfall
