// What the tutorial still has to show, read from the save.
#include "game/ui/ftue_manager.h"

#include <algorithm>

#include "game/services/save_handler.h"
#include "game/services/save_keys.h"

namespace popfall {

bool FTUEManager::HasScreensLeftToShow() const {
  return std::any_of(screenKeys.begin(), screenKeys.end(), [](const std::string& key) {
    return SaveHandler::GetInt(SaveKeyNames::FTUEFinished(key), 0) != 1;
  });
}

}  // namespace popfall
