// Generated art of the challenge map: one backdrop per chapter (each its own
// colours and landscape), the trail dots, the padlock and the arrows.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/res/image.h"

namespace popfall {

// "UI/Challenge/Map_<chapter>" (from 0), "UI/Challenge/Dot", "UI/Challenge/Lock",
// "UI/Challenge/Left", "UI/Challenge/Right"; none for any other path.
std::optional<engine::Image> MakeChallengeArt(std::string_view path);

std::vector<std::string> GeneratedChallengeArtPaths();

// How many chapter backdrops are drawn; later chapters reuse them in turn.
inline constexpr int CHALLENGE_MAP_STYLES = 8;

}  // namespace popfall
