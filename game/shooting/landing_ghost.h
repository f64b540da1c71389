// The landing ghost: the real flight run ahead on the current grid, and the faint bubble drawn in the cell it ends in.
#pragma once

#include <vector>

#include "engine/core/math.h"
#include "engine/gfx/renderer.h"
#include "game/core/ball_types.h"
#include "game/playfield/ball_flight.h"

namespace popfall {

// The flight a shot launched now from `position` would make; the bounds are
// the shooter's walls and radius, the rules those of the power it carries.
FlightOutcome PreviewLanding(const FlightGrid& grid, engine::Vec2 position, engine::Vec2 direction, float speed,
                             float fixedDeltaTime, const FlightBounds& bounds = {}, const FlightRules& rules = {});

// The flights of several bubbles launched together from `position`, one per direction.
std::vector<FlightOutcome> PreviewLandings(const FlightGrid& grid, engine::Vec2 position,
                                           const std::vector<engine::Vec2>& directions, float speed,
                                           float fixedDeltaTime, const FlightBounds& bounds, const FlightRules& rules);

// What the ghost shows on a frame: the cell, and whether the shot stays there.
struct GhostView {
  int cell = -1;
  engine::Vec2 position;
  BallColors color = BallColors::NONE;
  LandingOutcome outcome = LandingOutcome::None;
  bool Visible() const { return cell >= 0; }
  bool Vanishes() const { return outcome == LandingOutcome::Top || outcome == LandingOutcome::Popped; }
};

class LandingGhost : public engine::Renderer {
 public:
  // Set once a frame, after the grid's last move and before the draw; the
  // draw path draws exactly this view.
  void Show(const GhostView& view) { view_ = view; }
  void Hide() { view_ = {}; }
  bool Visible() const { return view_.Visible(); }
  // The ghost on the last presented frame: in a window, what the last drawn
  // frame drew (a window may run logic frames it does not draw); headless, what
  // the last frame drew or, when it drew nothing, would have drawn. Both come
  // from the view the draw path draws, never worked out again.
  const GhostView& Shown() const;
  // The view the last Submit drew.
  const GhostView& LastDrawn() const { return drawn_; }

  void Update() override;
  void Submit(engine::DrawList& list) override;

 private:
  GhostView view_;
  GhostView drawn_;
  float pulse_ = 0;
};

}  // namespace popfall
