// An image whose sprite path is a line of the string table, so each language can show its own art.
#pragma once

#include <cstdint>
#include <string>

#include "engine/scene/component.h"

namespace engine {
class UIImage;
}

namespace popfall {

class LocalisedImageSwitch : public engine::Component {
 public:
  engine::UIImage* imageToSwitch = nullptr;  // the image on this object when not set
  std::int32_t csvLineNo = 1;
  bool loadedImage = false;

  void Awake() override;
  void Start() override { UpdateImage(); }

  // Releases the override shown now; then shows the sprite at the localised
  // path, or the image's own sprite when the line number is out of range.
  void UpdateImage();

 private:
  std::string originalSprite_;
  std::string shownPath_;
};

}  // namespace popfall
