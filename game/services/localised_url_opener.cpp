// Localised link addresses.
#include "game/services/localised_url_opener.h"

#include "engine/core/log.h"
#include "engine/device/device.h"
#include "engine/engine.h"
#include "engine/scene/game_object.h"
#include "game/services/loc_manager.h"

namespace popfall {

// Looks the address up when RefreshURL runs and keeps it in urlToOpen, which OpenURL later hands
// to the device without another lookup.
void LocalisedURLOpener::RefreshURL() {
  LocManager* manager = LocManager::Instance();
  LocLookup lookup = manager ? manager->Lookup(csvLineNo) : LocLookup{};
  urlToOpen = lookup.output;
  // The default covers a line that was found but has no text; a failed lookup keeps its own
  // output.
  if (lookup && urlToOpen.empty()) urlToOpen = defaultUrlToOpen;
}

void LocalisedURLOpener::OpenURL() {
  if (urlToOpen.empty()) {
    engine::Log::Warning("No address to open for line " + std::to_string(csvLineNo) + " on '" +
                         gameObject().name() + "'");
    return;
  }
  engine().Service<engine::Device>().OpenURL(urlToOpen);
}

}  // namespace popfall
