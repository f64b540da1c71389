// The bot's hand on the screens (--autoplay): the splash, the main menu's
// Play, the endless start, the popups and the end of a round. Once a screen's way on
// is shown, it taps it through the pointer as a player would, after a pause.
#pragma once

#include "engine/scene/component.h"
#include "game/ui/challenge_autoplay.h"
#include "game/ui/pointer_tapper.h"
#include "game/ui/spend_autoplay.h"

namespace engine {
class GameObject;
}

namespace popfall {

class ScreenAutoplay : public engine::Component {
 public:
  static constexpr int READ_FRAMES = 45;  // how long the bot looks at a screen before it taps

  void Update() override;

 private:
  // The button the bot would press now, or null.
  engine::GameObject* Target();
  engine::GameObject* EndlessStart() const;
  engine::GameObject* MainMenuPlay() const;
  ChallengeAutoplay challenge_;
  SpendAutoplay spend_;
  PointerTapper tapper_{READ_FRAMES};
};

}  // namespace popfall
