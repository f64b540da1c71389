// The landing preview and its drawing.
#include "game/shooting/landing_ghost.h"

#include <cmath>

#include "engine/engine.h"
#include "engine/res/resources.h"
#include "game/presentation/art_paths.h"

namespace popfall {

FlightOutcome PreviewLanding(const FlightGrid& grid, engine::Vec2 position, engine::Vec2 direction, float speed,
                             float fixedDeltaTime, const FlightBounds& bounds) {
  FlightState start;
  start.position = position;
  start.velocity = LaunchVelocity(direction, speed);
  return SimulateFlight(start, grid, bounds, FlightRules{}, fixedDeltaTime);
}

void LandingGhost::Show(int cellIndex, engine::Vec2 cellPosition, BallColors ballColor) {
  cell = cellIndex;
  position = cellPosition;
  color = ballColor;
}

void LandingGhost::Update() { pulse_ += time().unscaledDeltaTime; }

void LandingGhost::Submit(engine::DrawList& list) {
  if (cell < 0) return;
  engine::Resources& res = engine().Service<engine::Resources>();
  engine::SpriteDraw s;
  s.texture = res.GetSprite(art_paths::GhostPath(color));
  s.center = position;
  const float breathe = 1.0f + 0.05f * std::sin(pulse_ * 6.0f);
  s.size = {0.68f * breathe, 0.68f * breathe};
  s.tint = engine::Color::White().WithAlpha(0.8f);
  list.AddSprite(Order(), s);
}

}  // namespace popfall
