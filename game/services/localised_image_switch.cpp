// Switching an image to its language's sprite.
#include "game/services/localised_image_switch.h"

#include "engine/engine.h"
#include "engine/res/resources.h"
#include "engine/scene/game_object.h"
#include "engine/ui/ui_image.h"
#include "game/services/loc_manager.h"

namespace popfall {

// Shows the sprite whose path the string table gives for the current language. Awake must run
// first, because UpdateImage returns to the sprite remembered there.
void LocalisedImageSwitch::Awake() {
  if (!imageToSwitch) imageToSwitch = gameObject().GetComponent<engine::UIImage>();
  if (imageToSwitch) originalSprite_ = imageToSwitch->sprite();
}

void LocalisedImageSwitch::UpdateImage() {
  if (!imageToSwitch) return;
  // Puts the original back before releasing the old path, so the image stays on it if the lookup
  // below finds nothing.
  if (loadedImage) {
    imageToSwitch->SetSprite(originalSprite_);
    engine::Resources::Of(engine()).Release(shownPath_);
    loadedImage = false;
    shownPath_.clear();
  }
  LocManager* manager = LocManager::Instance();
  LocLookup lookup = manager ? manager->Lookup(csvLineNo) : LocLookup{};
  if (!lookup) return;
  loadedImage = true;
  shownPath_ = lookup.output;
  imageToSwitch->SetSprite(shownPath_);
}

}  // namespace popfall
