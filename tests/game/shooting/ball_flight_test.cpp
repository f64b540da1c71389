// The pure flight step: stops, bounces, the sweep, near misses and the landing-cell choice.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>

#include "game/core/enum_names.h"
#include "game/playfield/ball_flight.h"
#include "game/shooting/flight_rules.h"
#include "game/shooting/shooter_layout.h"

namespace popfall {
namespace {

using engine::Vec2;

constexpr float R = 0.33f;
constexpr float DT = 0.02f;

// Row 0 at y 5.325 (a round's top row), column 0 at x -3.25.
FlightGrid EmptyGrid() {
  FlightGrid g;
  g.cell0 = {-3.25f, 5.325f};
  g.catapultY = shooter_layout::LAUNCHER_POS.y;
  return g;
}

FlightGrid FullRows(int rows) {
  FlightGrid g = EmptyGrid();
  for (int row = 0; row < rows; ++row)
    for (int col = 0; col < grid::MAX_COLS; ++col)
      if (!grid::IsOutsideWall(row, col)) g.occupied[grid::Index(row, col)] = 1;
  return g;
}

FlightState Shot(Vec2 from, Vec2 direction, float speed) {
  FlightState s;
  s.position = from;
  s.velocity = LaunchVelocity(direction, speed);
  return s;
}

float NearestBubble(const FlightGrid& g, Vec2 p) {
  float best = 1e9f;
  for (int i = 0; i < grid::CELL_COUNT; ++i)
    if (g.occupied[i]) best = std::min(best, Vec2::Distance(g.CellPosition(i), p));
  return best;
}

// A shot stops within 2r of a bubble and never deeper than its radius, whatever its speed.
TEST(BallFlight, NoTunnellingAtFiveTimesTopSpeed) {
  const float top = shooter_layout::SpeedLevelProgression(shooter_layout::TOP_SPEED_STAT);
  FlightGrid g = EmptyGrid();
  g.occupied[grid::Index(10, 5)] = 1;  // one lone bubble: the sweep's two-bubble rule cannot catch it
  const Vec2 bubble = g.CellPosition(grid::Index(10, 5));
  for (float speed : {top, 5 * top}) {
    for (float dx : {0.0f, 0.3f, 0.55f}) {
      SCOPED_TRACE("speed " + std::to_string(speed) + " offset " + std::to_string(dx));
      const FlightOutcome out =
          SimulateFlight(Shot({bubble.x + dx, -4.6f}, {0, 1}, speed), g, FlightBounds{}, FlightRules{}, DT);
      ASSERT_EQ(out.stop, FlightStop::Contact);
      EXPECT_LT(Vec2::Distance(out.stopPosition, bubble), 2 * R);
      EXPECT_GT(Vec2::Distance(out.stopPosition, bubble), R);
      EXPECT_LT(out.stopPosition.y, bubble.y);
    }
  }
}

TEST(BallFlight, WallsReverseAndCountEachBounce) {
  const FlightGrid g = FullRows(2);
  const FlightOutcome out =
      SimulateFlight(Shot({0, -4.6f}, {0.8f, 0.3f}, 12.6f), g, FlightBounds{}, FlightRules{}, DT);
  ASSERT_EQ(out.stop, FlightStop::Contact);
  EXPECT_GE(out.bounces, 2);
  EXPECT_GE(out.cell, grid::MAX_COLS);  // landed under the rows
  EXPECT_LT(NearestBubble(g, out.stopPosition), 2 * R);
}

// The field folded at both borders: where a mirror puts a straight path.
float Folded(float x, float border) {
  const float span = 2 * border;
  float m = std::fmod(x + border, 2 * span);
  if (m < 0) m += 2 * span;
  return (m > span ? 2 * span - m : m) - border;
}

// Step by step, a bounced flight is the straight flight folded at the borders:
// the overshoot is mirrored back within the step, so the centre never passes
// a border and the bubble's edge never enters the wall face.
TEST(BallFlight, WallBouncesAreMirrorExact) {
  const float border = shooter_layout::RIGHT_BORDER;
  const Vec2 directions[] = {{0.8f, 0.3f}, {-0.95f, 0.12f}, {0.35f, 0.9f}};
  for (const Vec2 direction : directions) {
    SCOPED_TRACE("direction " + std::to_string(direction.x) + ", " + std::to_string(direction.y));
    FlightState s = Shot({0.4f, -4.6f}, direction, 12.6f);
    const Vec2 start = s.position, velocity = s.velocity;
    int folds = 0;
    for (int step = 1; step <= 120; ++step) {
      const FlightStepResult r = StepFlight(s, EmptyGrid(), FlightBounds{}, FlightRules{}, DT);
      if (r.Stopped()) break;
      s = r.state;
      const Vec2 straight = start + velocity * (DT * static_cast<float>(step));
      ASSERT_LE(std::fabs(s.position.x), border + 1e-5f) << "step " << step;
      EXPECT_LE(std::fabs(s.position.x) + R, shooter_layout::WALL_FACE_X + 1e-5f);
      EXPECT_NEAR(s.position.x, Folded(straight.x, border), 2e-3f) << "step " << step;
      EXPECT_NEAR(s.position.y, straight.y, 2e-3f) << "step " << step;
      folds = static_cast<int>(std::floor((straight.x + border) / (2 * border)));
      EXPECT_EQ(s.wallCollisionsCount, std::abs(folds)) << "step " << step;
    }
    EXPECT_NE(folds, 0) << "the table's shots all reach a wall";
  }
}

TEST(BallFlight, GatlingCrossesTheWalls) {
  FlightRules rules;
  rules.bounceWalls = false;
  const FlightStepResult r =
      StepFlight(Shot({3.3f, 0}, {1, 0.2f}, 12.6f), EmptyGrid(), FlightBounds{}, rules, DT);
  EXPECT_EQ(r.bounces, 0);
  EXPECT_GT(r.state.velocity.x, 0);
}

// An empty field: the shot leaves the top, snaps to the nearest free cell
// touching a bubble, and pops.
TEST(BallFlight, TopOfTheFieldSnapsThenPops) {
  FlightGrid g = EmptyGrid();
  g.occupied[grid::Index(0, 9)] = 1;
  const FlightOutcome out = SimulateFlight(Shot({-2, -4.6f}, {0, 1}, 12.6f), g, FlightBounds{}, FlightRules{}, DT);
  EXPECT_EQ(out.stop, FlightStop::Top);
  EXPECT_EQ(out.cell, grid::Index(0, 8));
}

// Landed where the previous step was, at its height, after passing two bubbles in one step.
TEST(BallFlight, SweepThroughTwoBubblesPutsTheShotBack) {
  FlightGrid g = EmptyGrid();
  g.occupied[grid::Index(11, 5)] = 1;  // (0.33, -1.275)
  g.occupied[grid::Index(12, 5)] = 1;  // (0, -1.875)
  FlightState s;
  s.lastPos = {0.15f, -2.6f};
  s.hasLastPos = true;
  s.position = {0.15f, -0.55f};  // clear of both, past them
  s.velocity = {0, 10};
  const FlightStepResult r = StepFlight(s, g, FlightBounds{}, FlightRules{}, 0.0f);
  EXPECT_EQ(r.stop, FlightStop::Tunnel);
  EXPECT_EQ(r.state.position, Vec2(0.15f, -2.6f));
  EXPECT_GE(r.snapCell, 0);
  // Power shots keep the put-back too.
  for (PowerUpTypes power : {PowerUpTypes::BlackHole, PowerUpTypes::Rainbow, PowerUpTypes::LineExtender}) {
    SCOPED_TRACE(std::string(ToString(power)));
    EXPECT_EQ(StepFlight(s, g, FlightBounds{}, FlightRulesFor(power), 0.0f).stop, FlightStop::Tunnel);
  }
  // A gatling bullet's sweep hits the first of the two it passed, and nothing snaps.
  const FlightStepResult bullet = StepFlight(s, g, FlightBounds{}, FlightRulesFor(PowerUpTypes::GatlingGun), 0.0f);
  EXPECT_EQ(bullet.stop, FlightStop::Hit);
  EXPECT_EQ(bullet.contactCell, grid::Index(12, 5));
  EXPECT_EQ(bullet.snapCell, -1);
  FlightRules noSweep;
  noSweep.sweepStops = false;
  EXPECT_FALSE(StepFlight(s, g, FlightBounds{}, noSweep, 0.0f).Stopped());
}

// A gatling bullet pops the first bubble it touches (what that bubble alone
// held falls with it), never snaps, and ends once it has left the field.
TEST(BallFlight, GatlingBulletPopsWhatItHitsAndNeverSnaps) {
  const FlightRules rules = FlightRulesFor(PowerUpTypes::GatlingGun);
  FlightGrid g = FullRows(2);
  const int holder = grid::Index(2, 5), hanging = grid::Index(3, 5);
  g.occupied[holder] = g.occupied[hanging] = 1;
  struct Case {
    const char* name;
    Vec2 from, direction;
    FlightStop stop;
    int hit;
  } cases[] = {
      {"up into the bubble hanging by one", {0.33f, -4.6f}, {0, 1}, FlightStop::Hit, hanging},
      {"into the full rows", {-2, -4.6f}, {0, 1}, FlightStop::Hit, grid::Index(1, 1)},
      {"out through the right wall", {2, -4.6f}, {1, 0.1f}, FlightStop::Gone, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const FlightOutcome out = SimulateFlight(Shot(c.from, c.direction, 12.6f), g, FlightBounds{}, rules, DT);
    EXPECT_EQ(out.stop, c.stop);
    EXPECT_EQ(out.hitCell, c.hit);
    EXPECT_EQ(out.cell, -1) << "a bullet never snaps";
    EXPECT_EQ(out.bounces, 0);
  }
  // The second bullet, stepped on the grid the first one changed, hits the holder next.
  const std::vector<FlightOutcome> two =
      SimulateFlights({Shot({0.33f, -4.6f}, {0, 1}, 12.6f), Shot({0.33f, -4.6f}, {0, 1}, 12.6f)}, g, FlightBounds{},
                      rules, DT);
  EXPECT_EQ(two[0].hitCell, hanging);
  EXPECT_EQ(two[1].hitCell, holder);
  // Hit from the side, the holder goes and the bubble it alone held falls with it.
  const Vec2 h = g.CellPosition(holder);
  const FlightStepResult side = StepFlight(Shot(h - Vec2{0.62f, 0}, {1, 0}, 1), g, FlightBounds{}, rules, DT);
  EXPECT_EQ(side.stop, FlightStop::Hit);
  EXPECT_EQ(side.contactCell, holder);
  EXPECT_EQ(side.droppedCells, std::vector<int>{hanging});
}

TEST(BallFlight, NearMissOnlyWhenAimedElsewhere) {
  FlightGrid g = EmptyGrid();
  g.occupied[grid::Index(10, 5)] = 1;
  const Vec2 bubble = g.CellPosition(grid::Index(10, 5));
  const FlightState skim = Shot({bubble.x + 2.5f * R, bubble.y}, {0, 1}, 12.6f);
  EXPECT_TRUE(StepFlight(skim, g, FlightBounds{}, FlightRules{}, DT, Vec2{0, 5}).nearMiss);
  EXPECT_FALSE(StepFlight(skim, g, FlightBounds{}, FlightRules{}, DT, skim.position).nearMiss);
  EXPECT_FALSE(StepFlight(skim, g, FlightBounds{}, FlightRules{}, DT).nearMiss);
}

// A cut-through shot cuts every bubble its path touches, at any speed (the
// sweep between steps, not only the position at each step), and what no longer
// hangs from the top goes with them; it ends at the top.
TEST(BallFlight, CutThroughCutsItsWholePathAtAnySpeedAndDropsWhatHangsFromIt) {
  FlightGrid g = FullRows(6);
  // A bubble hanging only from (5, 0), which the path cuts.
  g.occupied[grid::Index(6, 0)] = 1;
  const Vec2 from{g.CellPosition(grid::Index(5, 0)).x + 0.6f, -4.6f};
  const float top = shooter_layout::SpeedLevelProgression(shooter_layout::TOP_SPEED_STAT);
  const FlightRules rules = FlightRulesFor(PowerUpTypes::Vorra);
  ASSERT_TRUE(rules.cutThrough);
  std::vector<int> firstCut;
  for (float speed : {top, 5 * top}) {
    SCOPED_TRACE("speed " + std::to_string(speed));
    FlightState s = Shot(from, {0, 1}, speed);
    FlightGrid live = g;
    std::vector<int> cut, dropped;
    FlightStop stop = FlightStop::None;
    for (int step = 0; step < 400 && stop == FlightStop::None; ++step) {
      const FlightStepResult r = StepFlight(s, live, FlightBounds{}, rules, DT);
      s = r.state;
      stop = r.stop;
      for (int c : r.cutCells) live.occupied[c] = 0, cut.push_back(c);
      for (int c : r.droppedCells) live.occupied[c] = 0, dropped.push_back(c);
    }
    EXPECT_EQ(stop, FlightStop::Top);
    std::sort(cut.begin(), cut.end());
    EXPECT_GE(cut.size(), 6u) << "at least one bubble per row";
    for (int c : cut) EXPECT_TRUE(g.occupied[c]) << "only bubbles are cut";
    if (firstCut.empty())
      firstCut = cut;
    else
      EXPECT_EQ(cut, firstCut) << "the same path at five times the speed";
    EXPECT_TRUE(std::binary_search(cut.begin(), cut.end(), grid::Index(5, 0)));
    // The path strips column 0's even-row cells of every neighbour: they fall,
    // the top one too (a bubble touching nothing is not held), and so does the tail.
    std::sort(dropped.begin(), dropped.end());
    EXPECT_EQ(dropped, (std::vector<int>{grid::Index(0, 0), grid::Index(2, 0), grid::Index(4, 0), grid::Index(6, 0)}));
    // The preview runs the same flight and lands where stepping it on the live grid did.
    const FlightOutcome ahead = SimulateFlight(Shot(from, {0, 1}, speed), g, FlightBounds{}, rules, DT);
    EXPECT_EQ(ahead.stop, FlightStop::Top);
    EXPECT_EQ(ahead.stopPosition, s.position);
  }
}

// One cut-through sub-step cuts exactly the on-screen bubbles within 2r of the
// path it swept, nearest first: the search around the path leaves none out, for
// any grid height, anywhere in the field, for paths of every slope.
TEST(BallFlight, CutThroughSweepTakesEveryBubbleInReachOfItsPath) {
  std::mt19937 random(7);
  std::uniform_real_distribution<float> across(-3.7f, 3.7f), up(-1.0f, 6.2f), move(-R, R), unit(0, 1);
  const FlightRules rules = FlightRulesFor(PowerUpTypes::Vorra);
  const double reach = 2.0 * R + 1e-4;
  int compared = 0, cutSomething = 0;
  for (int trial = 0; trial < 4000; ++trial) {
    FlightGrid g = EmptyGrid();
    g.cell0.y += 3 * unit(random);
    for (int i = 0; i < grid::CELL_COUNT; ++i)
      g.occupied[i] = !grid::IsOutsideWall(grid::RowOf(i), grid::ColOf(i)) && unit(random) < 0.8f;
    FlightState s;
    s.lastPos = {across(random), up(random)};
    s.position = s.lastPos + Vec2{move(random), move(random)};
    s.hasLastPos = true;
    s.velocity = {0, 0.01f};
    std::vector<int> expected;
    bool borderline = false;
    for (int i = 0; i < grid::CELL_COUNT; ++i) {
      const Vec2 c = g.CellPosition(i);
      if (!g.occupied[i] || !g.IsOnScreen(c.y)) continue;
      const double abx = s.position.x - s.lastPos.x, aby = s.position.y - s.lastPos.y;
      const double len2 = abx * abx + aby * aby;
      const double t = len2 > 0 ? std::clamp(((c.x - s.lastPos.x) * abx + (c.y - s.lastPos.y) * aby) / len2, 0.0, 1.0) : 0;
      const double d = std::hypot(s.lastPos.x + abx * t - c.x, s.lastPos.y + aby * t - c.y);
      borderline = borderline || std::abs(d - reach) < 1e-4;
      if (d <= reach) expected.push_back(i);
    }
    if (borderline) continue;
    const FlightStepResult r = StepFlight(s, g, FlightBounds{}, rules, DT);
    for (size_t k = 1; k < r.cutCells.size(); ++k)
      EXPECT_LE((g.CellPosition(r.cutCells[k - 1]) - s.lastPos).SqrLength(),
                (g.CellPosition(r.cutCells[k]) - s.lastPos).SqrLength())
          << "nearest first";
    std::vector<int> cut = r.cutCells;
    std::sort(cut.begin(), cut.end());
    ASSERT_EQ(cut, expected) << "trial " << trial << " from (" << s.lastPos.x << ", " << s.lastPos.y << ") to ("
                             << s.position.x << ", " << s.position.y << ")";
    ++compared;
    cutSomething += !cut.empty();
  }
  EXPECT_GT(compared, 3900);
  EXPECT_GT(cutSomething, 1000) << "most paths run through bubbles";
}

// Ricochet shots bounce off ceiling and floor and end after their count; the
// other flight kinds keep to the walls.
TEST(BallFlight, FlightRulesByPowerKind) {
  struct Case {
    PowerUpTypes power;
    bool cutThrough, bounceWalls;
    int ricochet;
  };
  const Case cases[] = {
      {PowerUpTypes::NONE, false, true, 0},        {PowerUpTypes::GatlingGun, false, false, 0},
      {PowerUpTypes::Vorra, true, true, 0},        {PowerUpTypes::Emberjolt, true, true, 0},
      {PowerUpTypes::Pomble, true, true, 3},       {PowerUpTypes::Ostrel, true, true, 6},
      {PowerUpTypes::Grumbletrio, true, true, 9},  {PowerUpTypes::Fennick, false, true, 0},
  };
  for (const Case& c : cases) {
    const FlightRules rules = FlightRulesFor(c.power);
    EXPECT_EQ(rules.cutThrough, c.cutThrough) << ToString(c.power);
    EXPECT_EQ(rules.bounceWalls, c.bounceWalls) << ToString(c.power);
    EXPECT_EQ(rules.ricochetLimit, c.ricochet) << ToString(c.power);
  }
  // Straight up in an empty field a ricochet shot of 3 bounces ceiling, floor, ceiling, then ends.
  const FlightOutcome out = SimulateFlight(Shot({0, -4}, {0, 1}, 12), FullRows(1), FlightBounds{},
                                           FlightRulesFor(PowerUpTypes::Pomble), DT);
  EXPECT_EQ(out.stop, FlightStop::Ricochet);
  EXPECT_EQ(out.bounces, 3);
}

}  // namespace
}  // namespace popfall
