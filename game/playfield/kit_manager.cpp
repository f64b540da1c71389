// Challenge identifiers.
#include "game/playfield/kit_manager.h"

namespace popfall {

std::string KitManager::GetChallengeID(int chapter, int level) {
  std::string id = "C";
  if (chapter <= 9) id += "0";
  id += std::to_string(chapter + 1) + "L";
  if (level <= 9) id += "0";
  id += std::to_string(level + 1);
  return id;
}

}  // namespace popfall
