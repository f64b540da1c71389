// One bubble, wherever it is: launcher box, flight, grid or falling.
#pragma once

#include "engine/scene/component.h"
#include "game/core/ball_types.h"

namespace popfall {

class Square;

// Not built yet: flight, snapping, matching, pop art and the pop and fall
// queues' execution; this holds the state and the requests the round lifecycle makes.
class Ball : public engine::Component {
 public:
  BallColors color = BallColors::NONE;
  BallStates state = BallStates::Idle;
  Square* square = nullptr;  // the cell it sits in, if any
  bool launched = false;
  bool poppedFromKillLine = false;
  // The flags of the last pop request.
  bool destroyAnyway = false;
  bool destroyInstant = false;
  bool destroyIsKillLine = false;

  // The visible band, corrected by the grid's pending slide.
  static constexpr float ON_SCREEN_Y = 5.65f;
  bool IsOnScreen() const;

  void OnDestroy() override;

  // Requests a pop at the end of the frame; the grid carries it out.
  void DestroyBall(bool _destroyAnyway, bool instant, bool isKillLine);
};

}  // namespace popfall
