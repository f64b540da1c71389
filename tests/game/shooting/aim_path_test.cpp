// Predicted paths cast against grid bubbles and side walls, and how their lines are drawn.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/physics/physics_world.h"
#include "game/shooting/aim_line.h"
#include "game/shooting/aim_path.h"
#include "game/playfield/ball_flight.h"

namespace popfall {
namespace {

using engine::Vec2;

constexpr Vec2 ROOT{0, -4.6f};
constexpr float WALL_X = 3.58f;

struct PathCase {
  const char* name;
  Vec2 direction;
  std::vector<Vec2> bubbles;
  float budget;
  size_t points;
  int reflections;
  int endBubble;  // the bubble the path ends on, -1 when it ends elsewhere
};

// A 45° shot meets the cast circle's edge on the wall 4.53 from the start and
// comes back along x = 3.25 - t, y = -1.4 + t.
const PathCase PATHS[] = {
    {"straight into the grid", {0, 1}, {{0, 3}}, 4, 2, 1, 0},
    {"one bounce off the right wall", {0.7071f, 0.7071f}, {{-2.15f, 4.0f}}, 6, 3, 2, 0},
    {"one bounce off the left wall", {-0.7071f, 0.7071f}, {{2.15f, 4.0f}}, 6, 3, 2, 0},
    // The same wall with the default budget of 4: the path ends there, the wall not counted.
    {"a far wall ends the path", {0.7071f, 0.7071f}, {{-2.15f, 4.0f}}, 4, 2, 0, -1},
    // Aimed at the corner where a bubble hugs the wall: the bubble is met before the wall.
    {"into a wall corner", {0.5547f, 0.8321f}, {{3.25f, 0.9f}}, 6, 2, 1, 0},
    // A bubble whose centre lies 0.70 off the line: the 0.38 cast circle grazes its 0.33 collider.
    {"near-tangent to a bubble", {0, 1}, {{0.70f, 0}, {0, 5}}, 6, 2, 1, 0},
    {"just past a bubble", {0, 1}, {{0.73f, 0}, {0, 5}}, 6, 2, 1, 1},
};

engine::PhysicsWorld MakeWorld(const std::vector<Vec2>& bubbles) {
  engine::PhysicsWorld world;
  for (float side : {-1.0f, 1.0f})
    world.CreateBox({side * (WALL_X + 0.2f), 0}, {0.2f, 20}, 0, {.layer = LAYER_SIDE_BORDER});
  for (Vec2 b : bubbles) world.CreateCircle(b, 0.33f, {.layer = LAYER_BALL});
  // A collider on another layer is never seen.
  world.CreateCircle({0, -1}, 0.4f, {.layer = LAYER_SHOT_BALL});
  return world;
}

TEST(AimPath, TableOfPaths) {
  for (const PathCase& c : PATHS) {
    SCOPED_TRACE(c.name);
    const engine::PhysicsWorld world = MakeWorld(c.bubbles);
    AimPathRequest request;
    request.rootPos = ROOT;
    request.direction = c.direction;
    request.lengthBudget = c.budget;
    const AimPath path = CalculateWaypoints(world, request);
    ASSERT_FALSE(path.error);
    EXPECT_EQ(path.waypoints.size(), c.points);
    EXPECT_EQ(path.numReflections, c.reflections);
    EXPECT_EQ(path.endsOnBubble, c.endBubble >= 0);
    // As cast, a complete path ends on the bubble's collider, the others on the
    // wall's face; the drawn end is turned towards where the centre line meets something.
    const Vec2 end = path.waypointsOriginal.back();
    if (c.endBubble >= 0)
      EXPECT_NEAR(Vec2::Distance(end, c.bubbles[c.endBubble]), 0.33f, 0.01f);
    else
      EXPECT_NEAR(std::fabs(end.x), WALL_X, 0.01f);
    ASSERT_TRUE(path.End());
    EXPECT_EQ(path.waypointsOriginal.size(), path.waypoints.size());
  }
}

// The path turns where the flight's mirror turns the shot: on its own centre
// line, at the border a radius off the wall face, and a flown shot comes back
// along the path's second segment.
TEST(AimPath, BounceIsWhereTheFlightTurns) {
  for (const Vec2 direction : {Vec2{0.7071f, 0.7071f}, Vec2{-0.9f, 0.4359f}, Vec2{0.35f, 0.9367f}}) {
    SCOPED_TRACE("direction " + std::to_string(direction.x));
    const engine::PhysicsWorld world = MakeWorld({{-2.15f, 4.0f}});
    const AimPath path = CalculateWaypoints(world, AimPathRequest{ROOT, direction, 40});
    ASSERT_GE(path.waypoints.size(), 3u);
    const Vec2 bounce = path.waypointsOriginal[1];
    EXPECT_NEAR(std::fabs(bounce.x), WALL_X - 0.33f, 1e-3f);
    const Vec2 along = bounce - ROOT;
    EXPECT_NEAR(along.x * direction.y - along.y * direction.x, 0.0f, 1e-3f) << "off the centre line";

    FlightGrid empty;
    empty.cell0 = {-3.25f, 5.325f};
    FlightState s;
    s.position = ROOT;
    s.velocity = LaunchVelocity(direction, 12.6f);
    while (s.wallCollisionsCount == 0) s = StepFlight(s, empty, FlightBounds{}, FlightRules{}, 0.02f).state;
    const Vec2 mirrored{-direction.x, direction.y};
    const Vec2 off = s.position - bounce;
    EXPECT_NEAR(off.x * mirrored.y - off.y * mirrored.x, 0.0f, 2e-3f) << "the flight left the drawn path";
  }
}

// Straight up an empty column the first cast meets nothing: the path ends
// there, the target search looks further on, and no marker floats in mid-air.
TEST(AimPath, AMissEndsThePathWithoutAMarker) {
  const engine::PhysicsWorld world = MakeWorld({});
  AimPathRequest request{ROOT, {0, 1}, 4};
  const AimPath path = CalculateWaypoints(world, request);
  ASSERT_EQ(path.waypoints.size(), 2u);
  EXPECT_NEAR(path.waypoints.back().y, ROOT.y + 10, 1e-3f);
  EXPECT_NEAR(path.waypointsOriginal.back().y, ROOT.y + 20, 1e-3f);
  EXPECT_FALSE(path.endsOnBubble);
  EXPECT_TRUE(path.endsInMiss);
  EXPECT_TRUE(ShapeAimLine(path, false, 1.6f, 0.1f, 0.05f).impacts.empty());
  // After a bounce high on the wall the path passes over the far wall: the
  // bounce keeps its marker and the open end gets none.
  const AimPath bounced = CalculateWaypoints(world, AimPathRequest{ROOT, {0.2f, 0.98f}, 40});
  ASSERT_EQ(bounced.waypoints.size(), 3u);
  EXPECT_TRUE(bounced.endsInMiss);
  const AimLineArt art = ShapeAimLine(bounced, false, 1.6f, 0.1f, 0.05f);
  ASSERT_EQ(art.impacts.size(), 1u);
  EXPECT_EQ(art.impacts[0], bounced.waypoints[1]);
}

// After a long bounce a stub is drawn, and a later short bounce is drawn whole
// again: the mark belongs to one drawing, not to every drawing after it.
TEST(AimLineArt, StubAfterBounceAndTheMarkClearsAgain) {
  AimPath longBounce;
  longBounce.waypoints = {{0, 0}, {3, 3}, {0, 8}};
  longBounce.numReflections = 2;
  AimPath shortBounce = longBounce;
  shortBounce.waypoints = {{0, 0}, {3, 3}, {2.5f, 3.5f}};

  const AimLineArt stub = ShapeAimLine(longBounce, false, 1.6f, 0.1f, 0.05f);
  EXPECT_FALSE(stub.drawnWhole);
  EXPECT_NEAR(Vec2::Distance(stub.points.back(), {3, 3}), 1.6f, 1e-4f);
  EXPECT_EQ(stub.impacts.size(), 1u);

  const AimLineArt whole = ShapeAimLine(shortBounce, false, 1.6f, 0.1f, 0.05f);
  EXPECT_TRUE(whole.drawnWhole);
  EXPECT_EQ(whole.points.back(), Vec2(2.5f, 3.5f));
  EXPECT_EQ(whole.impacts.size(), 2u);

  EXPECT_FALSE(ShapeAimLine(longBounce, false, 1.6f, 0.1f, 0.05f).drawnWhole);
  EXPECT_EQ(ShapeAimLine(longBounce, true, 1.6f, 0.1f, 0.05f).points.back(), Vec2(0, 8));
}

}  // namespace
}  // namespace popfall
