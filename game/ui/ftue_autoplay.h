// The bot's hand on the tutorial (--autoplay): it reads each screen a moment,
// then does what the screen asks through the pointer, as a player would: taps
// "Got it", taps the next bubble to swap, presses the highlighted control. The
// shots a screen asks for are the shot bot's, pulled back as the tutorial teaches.
#pragma once

#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace popfall {

class TutorialAutoplay : public engine::Component {
 public:
  static constexpr int READ_FRAMES = 50;

  void Update() override;

 private:
  int frames_ = 0;
  bool down_ = false;
  engine::Vec2 at_{};
  const void* screen_ = nullptr;
};

}  // namespace popfall
