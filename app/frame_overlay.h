// The F3 overlay: frame time, frame rate and scene counts in the top-left corner.
#pragma once

#include "engine/scene/component.h"

namespace engine {
class SpriteRenderer;
class TextRenderer;
}  // namespace engine

namespace popfall {

class FrameOverlay : public engine::Component {
 public:
  void Awake() override;
  void Update() override;
  bool visible() const { return visible_; }

 private:
  void SetVisible(bool visible);

  engine::GameObject* panel_ = nullptr;
  engine::TextRenderer* text_ = nullptr;
  bool visible_ = false;
  int refreshCountdown_ = 0;
};

}  // namespace popfall
