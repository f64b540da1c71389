// A grid cell or one of the launcher boxes, holding at most one bubble.
#pragma once

#include "engine/scene/component.h"
#include "game/core/ball_types.h"

namespace popfall {

class Ball;

// Not built yet: the cell geometry, the neighbour lists and the launcher-box
// behaviour (refill, swap, highlight); this holds only what the round lifecycle reads.
class Square : public engine::Component {
 public:
  using SquareType = popfall::SquareType;

  SquareType squareType = SquareType::Mesh;
  int row = 0;
  int col = 0;
  float offset = 0;
  Ball* currentBall = nullptr;

  Ball* CurrentBall() const { return currentBall; }
};

}  // namespace popfall
