// The bot's hand on the tutorial (--autoplay): it reads each screen a moment,
// then does what the screen asks through the pointer, as a player would: taps
// "Got it", taps the next bubble to swap, presses the highlighted control. The
// shots a screen asks for are the shot bot's, pulled back as the tutorial teaches.
#pragma once

#include "engine/scene/component.h"
#include "game/ui/pointer_tapper.h"

namespace popfall {

class TutorialAutoplay : public engine::Component {
 public:
  static constexpr int READ_FRAMES = 50;

  void Update() override;

 private:
  PointerTapper tapper_{READ_FRAMES};  // aimed at the screen showing
};

}  // namespace popfall
