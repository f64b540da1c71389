// The landing ghost: the real flight run ahead on the current grid, and the faint bubble drawn in the cell it ends in.
#pragma once

#include "engine/core/math.h"
#include "engine/gfx/renderer.h"
#include "game/core/ball_types.h"
#include "game/shooting/ball_flight.h"

namespace popfall {

// The flight a shot launched now from `position` would make; the bounds are
// the shooter's walls and radius.
FlightOutcome PreviewLanding(const FlightGrid& grid, engine::Vec2 position, engine::Vec2 direction, float speed,
                             float fixedDeltaTime, const FlightBounds& bounds = {});

class LandingGhost : public engine::Renderer {
 public:
  int cell = -1;
  engine::Vec2 position;
  BallColors color = BallColors::NONE;

  // Shows the ghost in `cellIndex` (hidden for -1).
  void Show(int cellIndex, engine::Vec2 cellPosition, BallColors ballColor);
  void Hide() { cell = -1; }
  bool Visible() const { return cell >= 0; }

  void Update() override;
  void Submit(engine::DrawList& list) override;

 private:
  float pulse_ = 0;
};

}  // namespace popfall
