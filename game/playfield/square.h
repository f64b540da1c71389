// A grid cell or one of the launcher boxes, holding at most one bubble.
#pragma once

#include "engine/scene/component.h"
#include "game/core/ball_types.h"

namespace engine {
class GameObject;
}

namespace popfall {

class Ball;

// Grid cells are made by MeshManager::Init; the two launcher boxes are placed by
// the shooter, which drives their refill (see Mainscript).
class Square : public engine::Component {
 public:
  using SquareType = popfall::SquareType;

  SquareType squareType = SquareType::Mesh;
  int row = 0;
  int col = 0;
  float offset = 0;  // 0.33 on odd rows
  engine::GameObject* boxSecond = nullptr;            // catapult only: the next-bubble box
  engine::GameObject* activeBallHighlight = nullptr;  // catapult only: shown when the bubble is ready
  Ball* currentBall = nullptr;  // prefer SetCurrentBall: it keeps the bubble's cell and the grid list in step

  Ball* CurrentBall() const { return currentBall; }
  // Puts a bubble in (or none): the previous bubble forgets this cell; a grid cell
  // registers the new bubble with the grid, a box switches the bubble's collider off.
  // The shooter, which fills the boxes, names its own launching bubble.
  void SetCurrentBall(Ball* ball);

  int Index() const { return col + row * 11; }
  bool IsMesh() const { return squareType == SquareType::Mesh; }

  // Catapult: the highlight shows when `on` and the loaded bubble sits within 0.2 of the box.
  void ShowBallPromt(bool on);
};

}  // namespace popfall
