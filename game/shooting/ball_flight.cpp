// The pure flight step: contact and near-miss tests, the anti-tunnelling sweep, walls, top and bottom, and the landing cell.
#include "game/shooting/ball_flight.h"

#include <algorithm>
#include <cmath>

namespace popfall {

namespace {

using engine::Vec2;

constexpr float TOUCH_EPSILON = 1e-4f;  // a tangent graze of the sweep counts as a touch

// The rows whose cells may lie within `reach` of the y range [yLow, yHigh].
struct RowSpan {
  int first = 0, last = -1;
};
RowSpan RowsNear(const FlightGrid& grid, float yLow, float yHigh, float reach) {
  const float top = (grid.cell0.y - (yHigh + reach)) / grid::ROW_PITCH;
  const float bottom = (grid.cell0.y - (yLow - reach)) / grid::ROW_PITCH;
  RowSpan span;
  span.first = std::max(0, static_cast<int>(std::floor(top)));
  span.last = std::min(grid::LATTICE_ROWS - 1, static_cast<int>(std::ceil(bottom)));
  return span;
}

// Columns of `row` whose cells may lie within `reach` of the x range.
RowSpan ColsNear(const FlightGrid& grid, int row, float xLow, float xHigh, float reach) {
  const float rowX = grid.cell0.x + (row % 2 == 1 ? grid::OFFSET_STEP : 0.0f);
  RowSpan span;
  span.first = std::max(0, static_cast<int>(std::floor((xLow - reach - rowX) / grid::COL_PITCH)));
  span.last = std::min(grid::MAX_COLS - 1, static_cast<int>(std::ceil((xHigh + reach - rowX) / grid::COL_PITCH)));
  return span;
}

// Squared distance from c to the segment a-b.
float SegmentDistanceSq(Vec2 a, Vec2 b, Vec2 c) {
  const Vec2 ab = b - a;
  const float len2 = ab.SqrLength();
  float t = len2 > 0 ? Vec2::Dot(c - a, ab) / len2 : 0.0f;
  t = std::clamp(t, 0.0f, 1.0f);
  return (a + ab * t - c).SqrLength();
}

// Colliderable bubbles the circle swept from a to b touches, up to two.
int CountSwept(const FlightGrid& grid, Vec2 a, Vec2 b, float radius) {
  const float reach = 2 * radius + TOUCH_EPSILON;
  const RowSpan rows = RowsNear(grid, std::min(a.y, b.y), std::max(a.y, b.y), reach);
  int count = 0;
  for (int row = rows.first; row <= rows.last; ++row) {
    const RowSpan cols = ColsNear(grid, row, std::min(a.x, b.x), std::max(a.x, b.x), reach);
    for (int col = cols.first; col <= cols.last; ++col) {
      const int index = grid::Index(row, col);
      if (!grid.occupied[index]) continue;
      const Vec2 centre = grid.CellPosition(index);
      if (!grid.IsColliderable(centre.y)) continue;
      if (SegmentDistanceSq(a, b, centre) <= reach * reach && ++count >= 2) return count;
    }
  }
  return count;
}

struct ContactScan {
  int cell = -1;
  bool nearMiss = false;
};

// The on-screen bubbles around the shot, bottom rows first as the grid's own
// scans go: the first one closer than 2r is the contact.
ContactScan ScanContacts(const FlightGrid& grid, Vec2 pos, float radius, bool cutThrough,
                         std::optional<Vec2> nearMissTarget) {
  const float contact = 2 * radius, near = 3 * radius;
  const RowSpan rows = RowsNear(grid, pos.y, pos.y, near);
  ContactScan scan;
  for (int row = rows.last; row >= rows.first; --row) {
    const RowSpan cols = ColsNear(grid, row, pos.x, pos.x, near);
    for (int col = cols.last; col >= cols.first; --col) {
      const int index = grid::Index(row, col);
      if (!grid.occupied[index]) continue;
      const Vec2 centre = grid.CellPosition(index);
      if (!grid.IsOnScreen(centre.y)) continue;
      const float d = Vec2::Distance(pos, centre);
      if (d < contact) {
        scan.nearMiss = false;
        scan.cell = index;
        return scan;
      }
      if (d < near && !cutThrough && nearMissTarget && Vec2::Distance(pos, *nearMissTarget) > near)
        scan.nearMiss = true;
    }
  }
  return scan;
}

void Stop(FlightStepResult& r, FlightStop why, const FlightGrid& grid) {
  r.stop = why;
  if (r.Snaps()) r.snapCell = ClosestCell(grid, r.state.position, false);
}

// The boundary test: the top line, and a ricochet shot's ceiling, floor and end.
void TestBoundaries(FlightStepResult& r, const FlightGrid& grid, const FlightRules& rules) {
  FlightState& s = r.state;
  const bool above = !grid.IsOnScreen(s.position.y) || s.position.y > grid::OFF_SCREEN_Y;
  if (rules.ricochetLimit <= 0) {
    if (above) Stop(r, FlightStop::Top, grid);
    return;
  }
  if (s.wallCollisionsCount >= rules.ricochetLimit) {
    Stop(r, FlightStop::Ricochet, grid);
    return;
  }
  if ((above && s.velocity.y > 0) || (s.velocity.y < 0 && s.position.y < grid.catapultY)) {
    s.velocity.y = -s.velocity.y;
    ++s.wallCollisionsCount;
    ++r.bounces;
  }
}

// The walls turn the shot where its centre meets the border line, within the
// move: the part of the move past the border is mirrored back, so the bubble
// never stands in the wall it bounces off and a bounced path lies where a
// mirror puts it (the aim path bounces on the same lines).
void MoveAndReflect(FlightStepResult& r, const FlightBounds& bounds, const FlightRules& rules, float dt) {
  FlightState& s = r.state;
  s.position += s.velocity * dt;
  if (!rules.bounceWalls || !ReflectOffWalls(s.position, s.velocity, bounds.leftBorder, bounds.rightBorder)) return;
  ++s.wallCollisionsCount;
  ++r.bounces;
}

void SubStep(FlightStepResult& r, const FlightGrid& grid, const FlightBounds& bounds, const FlightRules& rules,
             float dt, std::optional<Vec2> nearMissTarget) {
  FlightState& s = r.state;
  if (s.position.y < grid::BOTTOM_LIMIT_Y) {
    Stop(r, FlightStop::Bottom, grid);
    return;
  }
  if (rules.sweepStops && s.hasLastPos && CountSwept(grid, s.lastPos, s.position, bounds.radius) >= 2) {
    s.position = {s.position.x, s.lastPos.y};
    Stop(r, FlightStop::Tunnel, grid);
    return;
  }
  s.lastPos = s.position;
  s.hasLastPos = true;

  const ContactScan scan = ScanContacts(grid, s.position, bounds.radius, rules.cutThrough, nearMissTarget);
  r.nearMiss = r.nearMiss || scan.nearMiss;
  if (scan.cell >= 0) {
    const Vec2 centre = grid.CellPosition(scan.cell);
    r.contactCell = scan.cell;
    r.contactPoint = centre + (s.position - centre).Normalized() * bounds.radius;
    r.nearMiss = false;
    if (!rules.cutThrough) {
      Stop(r, FlightStop::Contact, grid);
      return;
    }
  }
  TestBoundaries(r, grid, rules);
  if (r.Stopped()) return;
  MoveAndReflect(r, bounds, rules, dt);
}

}  // namespace

std::string_view ToString(LandingOutcome outcome) {
  switch (outcome) {
    case LandingOutcome::None: return "none";
    case LandingOutcome::Snap: return "snap";
    case LandingOutcome::Top: return "top";
    case LandingOutcome::Popped: return "popped";
  }
  return "none";
}

LandingOutcome OutcomeOf(FlightStop stop) {
  switch (stop) {
    case FlightStop::None: return LandingOutcome::None;
    case FlightStop::Contact:
    case FlightStop::Tunnel: return LandingOutcome::Snap;
    case FlightStop::Top: return LandingOutcome::Top;
    case FlightStop::Bottom:
    case FlightStop::Ricochet: return LandingOutcome::Popped;
  }
  return LandingOutcome::None;
}

FlightRules FlightRulesFor(PowerUpTypes power) {
  FlightRules rules;
  rules.bounceWalls = power != PowerUpTypes::GatlingGun;
  return rules;
}

bool ReflectOffWalls(Vec2& position, Vec2& velocity, float leftBorder, float rightBorder) {
  const bool pastLeft = position.x <= leftBorder && velocity.x < 0;
  const bool pastRight = position.x >= rightBorder && velocity.x > 0;
  if (!pastLeft && !pastRight) return false;
  const float border = pastLeft ? leftBorder : rightBorder;
  position.x = 2 * border - position.x;
  velocity.x = -velocity.x;
  return true;
}

Vec2 LaunchVelocity(Vec2 direction, float speed) { return direction.Normalized() * speed; }

FlightStepResult StepFlight(const FlightState& state, const FlightGrid& grid, const FlightBounds& bounds,
                            const FlightRules& rules, float dt, std::optional<Vec2> nearMissTarget) {
  FlightStepResult r;
  r.state = state;
  const float travel = state.velocity.Length() * dt;
  const int parts = std::max(1, static_cast<int>(std::ceil(travel / bounds.radius)));
  const float partDt = dt / static_cast<float>(parts);
  for (int i = 0; i < parts && !r.Stopped(); ++i) SubStep(r, grid, bounds, rules, partDt, nearMissTarget);
  return r;
}

FlightOutcome SimulateFlight(FlightState state, const FlightGrid& grid, const FlightBounds& bounds,
                             const FlightRules& rules, float dt, int maxSteps) {
  FlightOutcome out;
  for (int step = 0; step < maxSteps; ++step) {
    const FlightStepResult r = StepFlight(state, grid, bounds, rules, dt);
    state = r.state;
    out.bounces = state.wallCollisionsCount;
    out.steps = step + 1;
    if (r.Stopped()) {
      out.stop = r.stop;
      out.cell = r.snapCell;
      out.stopPosition = state.position;
      return out;
    }
  }
  out.stopPosition = state.position;
  return out;
}

}  // namespace popfall
