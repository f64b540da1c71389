// The rank letter as a label shows it: "S+" keeps its sign after the letter
// inside right-to-left text, as numbers keep theirs.
#pragma once

#include <cstdint>
#include <string>

namespace popfall {

std::string RankLabelText(std::int32_t rankIndex);

}  // namespace popfall
