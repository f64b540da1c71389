// The bots' finger on the screens (--autoplay). Whatever a bot means to press,
// it looks at it for a moment, then taps it through the pointer as a player
// would: down on one frame, up on the next, never two presses at once.
#pragma once

#include <functional>
#include <optional>

#include "engine/core/math.h"

namespace engine {
class GameObject;
class Input;
}  // namespace engine

namespace popfall {

// What a bot means to press now: `target` names it (a new one restarts the
// look), `at` is where it sits on the canvas; no `at` while the bot waits.
struct TapAim {
  const void* target = nullptr;
  std::optional<engine::Vec2> at;

  // A control: the centre of its rect, or waiting when it has none (or is null).
  static TapAim On(engine::GameObject* control);
};

class PointerTapper {
 public:
  explicit PointerTapper(int readFrames) : readFrames_(readFrames) {}

  // Once a frame. Lifts the finger pressed last frame (and asks nothing that
  // frame), else asks `aim` what to press and presses it once the same target
  // has been in view for readFrames frames in a row.
  void Step(engine::Input& input, const std::function<TapAim()>& aim);

  bool Pressing() const { return down_; }

 private:
  int readFrames_;
  int frames_ = 0;
  bool down_ = false;
  engine::Vec2 at_{};
  const void* target_ = nullptr;
};

}  // namespace popfall
