// The look of the row advance: the kill line, the drop-timer bar with its seconds, the start countdown and the warning tint and pulse.
#pragma once

#include "engine/scene/component.h"

namespace engine {
class LineRenderer;
class SpriteRenderer;
class TextRenderer;
class GameObject;
}  // namespace engine

namespace popfall {

// Reads the grid manager every frame; draws nothing the game logic reads back.
class RowAdvanceArt : public engine::Component {
 public:
  static constexpr float BAR_Y_BELOW = 0.24f;  // the drop-timer bar sits this far under the line
  static constexpr float BAR_HALF_WIDTH = 3.3f;
  static constexpr float BAR_HEIGHT = 0.09f;

  void Awake() override;
  void LateUpdate() override;

 private:
  engine::SpriteRenderer* Rect(const char* name, float y, float height, int order);
  void ShowLine(float danger, float pulse);
  void ShowTimer(float progress, float secondsLeft, bool onHold, bool panic);
  void ShowCountdown();

  engine::LineRenderer* line_ = nullptr;
  engine::SpriteRenderer* glow_ = nullptr;
  static constexpr int TINT_BANDS = 5;
  engine::SpriteRenderer* tint_[TINT_BANDS] = {};
  engine::SpriteRenderer* track_ = nullptr;
  engine::SpriteRenderer* fill_ = nullptr;
  engine::TextRenderer* seconds_ = nullptr;
  engine::TextRenderer* countdown_ = nullptr;
  float phase_ = 0;
};

}  // namespace popfall
