// The landing preview and the ghost's drawing.
#include "game/shooting/landing_ghost.h"

#include <cmath>

#include "engine/engine.h"
#include "engine/platform/application.h"
#include "engine/res/resources.h"
#include "game/presentation/art_paths.h"

namespace popfall {

// Starts from the same LaunchVelocity and runs the same StepFlight as Ball's real flight. The time
// step must be the one FixedUpdate uses, since it sets how each move is divided and so where
// contact is found.
FlightOutcome PreviewLanding(const FlightGrid& grid, engine::Vec2 position, engine::Vec2 direction, float speed,
                             float fixedDeltaTime, const FlightBounds& bounds, const FlightRules& rules) {
  FlightState start;
  start.position = position;
  start.velocity = LaunchVelocity(direction, speed);
  return SimulateFlight(start, grid, bounds, rules, fixedDeltaTime);
}

std::vector<FlightOutcome> PreviewLandings(const FlightGrid& grid, engine::Vec2 position,
                                           const std::vector<engine::Vec2>& directions, float speed,
                                           float fixedDeltaTime, const FlightBounds& bounds, const FlightRules& rules) {
  std::vector<FlightState> starts;
  // The starts share position and speed and keep the order of `directions`.
  for (engine::Vec2 direction : directions) {
    FlightState start;
    start.position = position;
    start.velocity = LaunchVelocity(direction, speed);
    starts.push_back(start);
  }
  return SimulateFlights(std::move(starts), grid, bounds, rules, fixedDeltaTime);
}

// Headless reads view_ directly, because drawn_ changes only when Submit runs.
const GhostView& LandingGhost::Shown() const {
  return engine::Application::Of(engine()).headless() ? view_ : drawn_;
}

// Neither Show nor Hide resets pulse_, so the animation carries on smoothly when the ghost changes
// cell.
void LandingGhost::Update() { pulse_ += time().deltaTime; }

// A shot that will stay shows a breathing bubble in its cell; one that will
// pop on arrival shows a dimmer bubble inside a ring that keeps bursting
// outwards, so the player sees it will not stay.
void LandingGhost::Submit(engine::DrawList& list) {
  // Copied before the visibility test so that a hidden ghost is recorded too; otherwise Shown
  // would go on reporting the last visible cell in a window.
  drawn_ = view_;
  if (!view_.Visible()) return;
  engine::Resources& res = engine().Service<engine::Resources>();
  engine::SpriteDraw s;
  s.texture = res.GetSprite(art_paths::GhostPath(view_.color));
  s.center = view_.position;
  if (!view_.Vanishes()) {
    // Swings between 0.95 and 1.05, so the bubble's size runs from 0.646 to 0.714, about once a
    // second.
    const float breathe = 1.0f + 0.05f * std::sin(pulse_ * 6.0f);
    s.size = {0.68f * breathe, 0.68f * breathe};
    s.tint = engine::Color::White().WithAlpha(0.8f);
    list.AddSprite(Order(), s);
    return;
  }
  s.size = {0.6f, 0.6f};
  s.tint = engine::Color::White().WithAlpha(0.45f);
  list.AddSprite(Order(), s);
  // Climbs from 0 towards 1 every 0.625 s, then restarts. At pulse_ 0.3125 it is 0.5, giving a
  // ring 0.85 wide at alpha 0.425. The ring has faded out by the time its size jumps back from 1.1
  // to 0.6.
  const float burst = std::fmod(pulse_ * 1.6f, 1.0f);
  engine::SpriteDraw ring;
  ring.texture = res.GetSprite(art_paths::RING);
  ring.center = view_.position;
  const float size = 0.6f + 0.5f * burst;
  ring.size = {size, size};
  ring.tint = engine::Color::White().WithAlpha(0.85f * (1 - burst));
  list.AddSprite(Order(), ring);
}

}  // namespace popfall
