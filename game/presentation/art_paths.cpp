// Bubble and ghost paths by colour.
#include "game/presentation/art_paths.h"

namespace popfall::art_paths {

// Builds resource paths from a prefix and the colour's name; only Infected adds a stage, so stage
// 2 ends in "Bubble_Infected_2" and stage 0 adds nothing.
std::string BubblePath(BallColors color, int stage) {
  std::string path = std::string(BUBBLE_PREFIX) + std::string(ToString(color));
  if (color == BallColors::Infected && stage > 0) path += "_" + std::to_string(stage);
  return path;
}

std::string GhostPath(BallColors color) { return std::string(GHOST_PREFIX) + std::string(ToString(color)); }

}  // namespace popfall::art_paths
