// The look of the row advance: the kill line with its warning tint and pulse.
// The drop timer and the countdowns are the HUD's.
#pragma once

#include "engine/scene/component.h"

namespace engine {
class LineRenderer;
class SpriteRenderer;
class GameObject;
}  // namespace engine

namespace popfall {

// Reads the grid manager every frame; draws nothing the game logic reads back.
class RowAdvanceArt : public engine::Component {
 public:
  void Awake() override;
  void LateUpdate() override;

 private:
  engine::SpriteRenderer* Rect(const char* name, float y, float height, int order);
  void ShowLine(float danger, float pulse);

  engine::LineRenderer* line_ = nullptr;
  engine::SpriteRenderer* glow_ = nullptr;
  static constexpr int TINT_BANDS = 5;
  engine::SpriteRenderer* tint_[TINT_BANDS] = {};
  float phase_ = 0;
};

}  // namespace popfall
