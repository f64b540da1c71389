// The kit lists of the endless rounds (Tuning/kits.json): difficulty levels of
// kit names, the tutorial kit and its colour order; read and checked.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "game/core/ball_types.h"
#include "game/core/data_error.h"
#include "game/services/tunable.h"

namespace popfall {

// The one number of Tuning/kits.json: how many kit positions a level covers.
inline constexpr Tunable NUM_OF_KITS{"numOfKits", 3, 1, 1000, true};

// One difficulty level of endless kits: it covers `numOfKits` kit positions.
struct KitData {
  int numOfKits = static_cast<int>(NUM_OF_KITS.def);
  std::vector<std::string> kits;  // resource names ("Kits/L1_Arch")
};

struct KitLists {
  std::vector<KitData> kitLevels;
  std::string tutorialKit;
  std::vector<BallColors> ftueColorOrder;
};

// The lists of a kits tuning text: a level is a list of names (covering 3
// positions) or {"numOfKits": N, "kits": [...]}; at least one level, each
// naming a kit. A DataError with file and line when malformed.
KitLists ParseKitLists(std::string_view text, std::string_view fileName);

// What a parse cannot see: every kit named (the tutorial kit too) has a file.
// The game's start and the validator both ask.
using KitExists = std::function<bool(std::string_view kit)>;
std::vector<DataError> CheckKitLists(const KitLists& lists, std::string_view text, std::string_view fileName,
                                     const KitExists& kitExists);

}  // namespace popfall
