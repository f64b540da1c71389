// The pure flight step: contact and near-miss tests, the anti-tunnelling sweep, walls, top and bottom, and the landing cell.
#include "game/playfield/ball_flight.h"

#include <algorithm>
#include <cmath>

namespace popfall {

namespace {

using engine::Vec2;

constexpr float TOUCH_EPSILON = 1e-4f;  // a tangent graze of the sweep counts as a touch

// The spans below are a broad phase: each holds every row or column whose
// cells may lie in reach (a rounding error of the position is far below the
// margin kept), and the exact distance test decides. So they round by
// truncation, a margin outwards: the baseline instruction set has no rounding
// instruction, and the library's floor and ceiling showed as a fifth of a
// cut-through preview. Below 0 they answer the first row or column, or none.
constexpr float SPAN_MARGIN = 0.002f;  // of a pitch
int SpanFirst(float x) { return std::max(0, static_cast<int>(x + (1 - SPAN_MARGIN))); }
int SpanLast(float x, int limit) { return std::min(limit, static_cast<int>(x + SPAN_MARGIN)); }

// The rows whose cells may lie within `reach` of the y range [yLow, yHigh].
struct RowSpan {
  int first = 0, last = -1;
};
RowSpan RowsNear(const FlightGrid& grid, float yLow, float yHigh, float reach) {
  // Multiplied, not divided: a last-bit difference cannot drop a row, the
  // spans being rounded outwards.
  constexpr float PER_ROW = 1 / grid::ROW_PITCH;
  const float top = (grid.cell0.y - (yHigh + reach)) * PER_ROW;
  const float bottom = (grid.cell0.y - (yLow - reach)) * PER_ROW;
  RowSpan span;
  span.first = SpanFirst(top);
  span.last = SpanLast(bottom, grid::LATTICE_ROWS - 1);
  return span;
}

// Columns of `row` whose cells may lie within `reach` of the x range.
RowSpan ColsNear(const FlightGrid& grid, int row, float xLow, float xHigh, float reach) {
  const float rowX = grid.cell0.x + (row % 2 == 1 ? grid::OFFSET_STEP : 0.0f);
  RowSpan span;
  constexpr float PER_COL = 1 / grid::COL_PITCH;
  span.first = SpanFirst((xLow - reach - rowX) * PER_COL);
  span.last = SpanLast((xHigh + reach - rowX) * PER_COL, grid::MAX_COLS - 1);
  return span;
}

// Squared distances from points to the segment a-b, with the segment's own
// terms worked out once.
struct Segment {
  Vec2 a, ab;
  float invLen2 = 0;  // 0 for a segment of no length: every point measures to a
  Segment(Vec2 from, Vec2 to) : a(from), ab(to - from) {
    const float len2 = ab.SqrLength();
    invLen2 = len2 > 0 ? 1 / len2 : 0.0f;
  }
  float DistanceSq(Vec2 c) const {
    const float t = std::clamp(Vec2::Dot(c - a, ab) * invLen2, 0.0f, 1.0f);
    return (a + ab * t - c).SqrLength();
  }
};

// Visits, row by row, every occupied cell whose centre lies within 2r of the
// segment a-b and passes `counts` (a band test on its y); stops when visit answers false.
template <typename Band, typename Visit>
void ForEachSwept(const FlightGrid& grid, Vec2 a, Vec2 b, float radius, Band counts, Visit visit) {
  const float reach = 2 * radius + TOUCH_EPSILON;
  const RowSpan rows = RowsNear(grid, std::min(a.y, b.y), std::max(a.y, b.y), reach);
  if (rows.first > rows.last) return;
  const Segment segment(a, b);
  // Even and odd rows each share one span of columns.
  const RowSpan colsOf[2] = {ColsNear(grid, 0, std::min(a.x, b.x), std::max(a.x, b.x), reach),
                             ColsNear(grid, 1, std::min(a.x, b.x), std::max(a.x, b.x), reach)};
  for (int row = rows.first; row <= rows.last; ++row) {
    const Vec2 rowStart = grid.CellPosition(grid::Index(row, 0));
    if (!counts(rowStart.y)) continue;
    const RowSpan cols = colsOf[row % 2];
    for (int col = cols.first; col <= cols.last; ++col) {
      const int index = grid::Index(row, col);
      if (!grid.occupied[index]) continue;
      const Vec2 centre{rowStart.x + static_cast<float>(col) * grid::COL_PITCH, rowStart.y};
      if (segment.DistanceSq(centre) <= reach * reach && !visit(index, centre)) return;
    }
  }
}

// Colliderable bubbles the circle swept from a to b touches, up to two.
int CountSwept(const FlightGrid& grid, Vec2 a, Vec2 b, float radius) {
  int count = 0;
  ForEachSwept(grid, a, b, radius, [&](float y) { return grid.IsColliderable(y); },
               [&](int, Vec2) { return ++count < 2; });
  return count;
}

struct ContactScan {
  int cell = -1;
  bool nearMiss = false;
};

// The on-screen bubbles around the shot, bottom rows first as the grid's own
// scans go: the first one closer than 2r is the contact.
ContactScan ScanContacts(const FlightGrid& grid, Vec2 pos, float radius, std::optional<Vec2> nearMissTarget) {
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
      if (d < near && nearMissTarget && Vec2::Distance(pos, *nearMissTarget) > near)
        scan.nearMiss = true;
    }
  }
  return scan;
}

void Stop(FlightStepResult& r, FlightStop why, const FlightGrid& grid) {
  r.stop = why;
  if (r.Snaps()) r.snapCell = ClosestCell(grid, r.state.position, false);
}

// The boundary test: the top line, a gatling bullet leaving the field, and a
// ricochet shot's ceiling, floor and end.
void TestBoundaries(FlightStepResult& r, const FlightGrid& grid, const FlightBounds& bounds, const FlightRules& rules) {
  FlightState& s = r.state;
  const bool above = !grid.IsOnScreen(s.position.y) || s.position.y > grid::OFF_SCREEN_Y;
  if (rules.popsWhatItHits) {
    // Past a wall by a bubble's width nothing is left to hit on that side.
    const float margin = 2 * bounds.radius;
    if (above || s.position.x < bounds.leftBorder - margin || s.position.x > bounds.rightBorder + margin)
      Stop(r, FlightStop::Gone, grid);
    return;
  }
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

// Every on-screen bubble within 2r of the segment a-b, nearest to a first
// (equally near ones in the order the sweep met them).
void CollectSwept(const FlightGrid& grid, Vec2 a, Vec2 b, float radius, std::vector<int>& out) {
  struct Met {
    float distanceSq;
    int cell;
  };
  // A preview runs this every sub-step of every bubble: the buffer is kept, not
  // allocated each time. A sub-step is at most a radius long, so a handful meet it.
  thread_local std::vector<Met> met;
  met.clear();
  ForEachSwept(grid, a, b, radius, [&](float y) { return grid.IsOnScreen(y); }, [&](int index, Vec2 centre) {
    met.push_back({(centre - a).SqrLength(), index});
    return true;
  });
  for (size_t i = 1; i < met.size(); ++i)  // insertion: stable, and the lists are short
    for (size_t j = i; j > 0 && met[j].distanceSq < met[j - 1].distanceSq; --j) std::swap(met[j], met[j - 1]);
  for (const Met& m : met) out.push_back(m.cell);
}

// Cells cut out of the flight's own grid (cutCells from `first` on), and what no
// longer hangs from the top after them, so the rest of the flight (and the next
// bubble stepped on the same grid) sees the grid the live shots will see.
void CutCells(FlightStepResult& r, FlightGrid& grid, size_t first) {
  if (r.cutCells.size() == first) return;
  for (size_t i = first; i < r.cutCells.size(); ++i) grid.occupied[r.cutCells[i]] = 0;
  const std::span<const int> cut(r.cutCells.begin() + static_cast<std::ptrdiff_t>(first), r.cutCells.end());
  const std::vector<int> dropped = grid.settled ? LooseCellsAfterCut(grid, cut) : LooseCells(grid);
  grid.settled = true;
  for (int loose : dropped) {
    grid.occupied[loose] = 0;
    r.droppedCells.push_back(loose);
  }
  r.contactCell = r.cutCells.back();
}

// A cut-through shot destroys what it passes through: the sweep since the last
// sub-step (the current position included) cuts every bubble it touches.
void CutAlong(FlightStepResult& r, FlightGrid& grid, float radius) {
  FlightState& s = r.state;
  const size_t before = r.cutCells.size();
  CollectSwept(grid, s.hasLastPos ? s.lastPos : s.position, s.position, radius, r.cutCells);
  CutCells(r, grid, before);
}

// A gatling bullet's hit: the bubble pops with the bullet, and what it held falls.
void HitCell(FlightStepResult& r, FlightGrid& grid, int cell, float radius) {
  const Vec2 centre = grid.CellPosition(cell);
  r.contactPoint = centre + (r.state.position - centre).Normalized() * radius;
  r.nearMiss = false;
  r.cutCells.push_back(cell);
  CutCells(r, grid, r.cutCells.size() - 1);
  Stop(r, FlightStop::Hit, grid);
}

void SubStep(FlightStepResult& r, FlightGrid& grid, const FlightBounds& bounds, const FlightRules& rules, float dt,
             std::optional<Vec2> nearMissTarget) {
  FlightState& s = r.state;
  if (s.position.y < grid::BOTTOM_LIMIT_Y) {
    Stop(r, FlightStop::Bottom, grid);
    return;
  }
  if (rules.cutThrough) {
    CutAlong(r, grid, bounds.radius);
  } else if (rules.popsWhatItHits && s.hasLastPos) {
    // A bullet never slips between two bubbles either: the first its sweep touches is the one it hits.
    std::vector<int> swept;
    CollectSwept(grid, s.lastPos, s.position, bounds.radius, swept);
    if (!swept.empty()) {
      HitCell(r, grid, swept.front(), bounds.radius);
      return;
    }
  } else if (rules.sweepStops && s.hasLastPos && CountSwept(grid, s.lastPos, s.position, bounds.radius) >= 2) {
    s.position = {s.position.x, s.lastPos.y};
    Stop(r, FlightStop::Tunnel, grid);
    return;
  }
  s.lastPos = s.position;
  s.hasLastPos = true;

  if (!rules.cutThrough) {
    const ContactScan scan = ScanContacts(grid, s.position, bounds.radius, nearMissTarget);
    r.nearMiss = r.nearMiss || scan.nearMiss;
    if (scan.cell >= 0) {
      const Vec2 centre = grid.CellPosition(scan.cell);
      r.contactCell = scan.cell;
      r.contactPoint = centre + (s.position - centre).Normalized() * bounds.radius;
      r.nearMiss = false;
      if (rules.popsWhatItHits) {
        HitCell(r, grid, scan.cell, bounds.radius);
        return;
      }
      Stop(r, FlightStop::Contact, grid);
      return;
    }
  }
  TestBoundaries(r, grid, bounds, rules);
  if (r.Stopped()) return;
  MoveAndReflect(r, bounds, rules, dt);
}

// One step from r.state, in place, on a grid the step may change (a
// cut-through shot's cuts). A preview keeps one result per bubble from step to
// step, so neither the state nor the lists are copied.
void StepOn(FlightStepResult& r, FlightGrid& grid, const FlightBounds& bounds, const FlightRules& rules, float dt,
            std::optional<Vec2> nearMissTarget) {
  r.Restart();
  const Vec2 velocity = r.state.velocity;
  // At play speeds a step is well under a radius: one part, without the root.
  int parts = 1;
  if (velocity.SqrLength() * dt * dt >= 0.98f * bounds.radius * bounds.radius)
    parts = std::max(1, static_cast<int>(std::ceil(velocity.Length() * dt / bounds.radius)));
  const float partDt = dt / static_cast<float>(parts);
  for (int i = 0; i < parts && !r.Stopped(); ++i) SubStep(r, grid, bounds, rules, partDt, nearMissTarget);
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
    case FlightStop::Ricochet:
    case FlightStop::Hit:
    case FlightStop::Gone: return LandingOutcome::Popped;
  }
  return LandingOutcome::None;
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
  FlightGrid own = grid;
  FlightStepResult r;
  r.state = state;
  StepOn(r, own, bounds, rules, dt, nearMissTarget);
  return r;
}

FlightOutcome SimulateFlight(FlightState state, const FlightGrid& grid, const FlightBounds& bounds,
                             const FlightRules& rules, float dt, int maxSteps) {
  return SimulateFlights({state}, grid, bounds, rules, dt, maxSteps).front();
}

std::vector<FlightOutcome> SimulateFlights(std::vector<FlightState> states, const FlightGrid& grid,
                                           const FlightBounds& bounds, const FlightRules& rules, float dt,
                                           int maxSteps) {
  std::vector<FlightOutcome> out(states.size());
  std::vector<FlightStepResult> bubbles(states.size());
  for (size_t i = 0; i < states.size(); ++i) bubbles[i].state = states[i];
  size_t flying = states.size();
  FlightGrid own = grid;
  for (int step = 0; step < maxSteps && flying > 0; ++step)
    for (size_t i = 0; i < bubbles.size(); ++i) {
      if (out[i].stop != FlightStop::None) continue;
      FlightStepResult& r = bubbles[i];
      StepOn(r, own, bounds, rules, dt, std::nullopt);
      out[i].steps = step + 1;
      if (!r.Stopped()) continue;
      out[i].stop = r.stop;
      out[i].cell = r.snapCell;
      if (r.stop == FlightStop::Hit) out[i].hitCell = r.contactCell;
      --flying;
    }
  for (size_t i = 0; i < bubbles.size(); ++i) {
    out[i].bounces = bubbles[i].state.wallCollisionsCount;
    out[i].stopPosition = bubbles[i].state.position;
  }
  return out;
}

}  // namespace popfall
