// Sound event bookkeeping.
#include "game/presentation/sound_manager.h"

namespace popfall {

void SoundManager::StopEvent(std::string_view name) {
  if (auto it = playing_.find(name); it != playing_.end()) playing_.erase(it);
}

}  // namespace popfall
