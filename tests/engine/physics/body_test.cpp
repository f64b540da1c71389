// Swept body movement: no tunnelling at any speed, contacts, leaving contact, layers and interpolation.
#include <gtest/gtest.h>

#include "engine/physics/physics_world.h"
#include "tests/engine/physics/physics_test_util.h"

namespace engine {
namespace {

using testing::VecNear;

// Drives PhysicsWorld directly, in steps of 0.02 s, with a ball attached to a body. The
// parameterised suite shoots the ball at thin obstacles and checks that it stops against them,
// while the wall fixture covers leaving contact, layers, triggers, interpolation and acceleration.
// Contacts are read right after a Step, since the list describes that step alone. Expected
// positions follow from speed times step: 200 gives 4 units.
constexpr float STEP = 0.02f;
constexpr float BALL_RADIUS = 0.33f;

enum class Obstacle { ThinEdge, SmallCircle, ThinBox };

struct TunnelCase {
  const char* name;
  Obstacle obstacle;
  float speed;
};

const TunnelCase TUNNEL_CASES[] = {
    {"ThinEdgeAt200", Obstacle::ThinEdge, 200},     {"ThinEdgeAt1000", Obstacle::ThinEdge, 1000},
    {"SmallCircleAt200", Obstacle::SmallCircle, 200}, {"SmallCircleAt1000", Obstacle::SmallCircle, 1000},
    {"ThinBoxAt200", Obstacle::ThinBox, 200},       {"ThinBoxAt1000", Obstacle::ThinBox, 1000},
};

class Tunnelling : public ::testing::TestWithParam<TunnelCase> {
 protected:
  // Each obstacle stands at x = 3 with user data 9, against 5 on the body, so a contact with its
  // two sides swapped would be noticed.
  ColliderId AddObstacle(Obstacle kind) {
    switch (kind) {
      case Obstacle::ThinEdge: return world.CreateEdge({3, -1}, {3, 1}, {.userData = 9});
      case Obstacle::SmallCircle: return world.CreateCircle({3, 0.2f}, 0.05f, {.userData = 9});
      case Obstacle::ThinBox: return world.CreateBox({3, 0}, {0.01f, 1}, 0, {.userData = 9});
    }
    // Reached only by a value outside the enum, since each enumerator returns above.
    return {};
  }

  PhysicsWorld world;
};

// Each step moves the body 4 or 20 units: far more than the obstacle's width.
TEST_P(Tunnelling, BodyStopsAtTheObstacleAndReportsTheContact) {
  ColliderId obstacle = AddObstacle(GetParam().obstacle);
  ColliderId ballCollider = world.CreateCircle({0, 0}, BALL_RADIUS);
  BodyId ball = world.CreateBody({.position = {0, 0}, .velocity = {GetParam().speed, 0}, .userData = 5});
  ASSERT_TRUE(world.AttachCollider(ball, ballCollider));
  const Shape obstacleShape = world.GetCollider(obstacle)->shape;

  int firstContactStep = -1;
  for (int step = 0; step < 50; ++step) {
    world.Step(STEP);
    Vec2 p = world.GetBody(ball)->position;
    ASSERT_LT(p.x, 3) << "passed the obstacle at step " << step;
    // Being left of x = 3 is not enough: the centre must also stay a full radius from the shape,
    // with 0.001 of slack. This is checked on every step, so slow creep into the obstacle fails
    // too.
    ASSERT_GE(ClosestPointOnShape(obstacleShape, p).distance, BALL_RADIUS - 1e-3f) << "overlaps at step " << step;
    if (!world.ContactEvents().empty() && firstContactStep < 0) {
      firstContactStep = step;
      const ContactEvent& contact = world.ContactEvents().front();
      EXPECT_EQ(contact.body, ball);
      EXPECT_EQ(contact.bodyCollider, ballCollider);
      EXPECT_EQ(contact.other, obstacle);
      EXPECT_EQ(contact.bodyUserData, 5u);
      EXPECT_EQ(contact.otherUserData, 9u);
      // The small circle is the loosest case, as it sits 0.2 above the ball's path. The radii add
      // up to 0.38, so the normal's x is about -0.323 / 0.38 = -0.85, still under the bound.
      EXPECT_LT(contact.normal.x, -0.8f);
      EXPECT_NEAR(ClosestPointOnShape(obstacleShape, contact.point).distance, 0, 1e-3f);
    }
  }
  // The gap is below 2.7 units and even the slower ball covers 4 in a step, so the contact belongs
  // to step 0.
  EXPECT_EQ(firstContactStep, 0);
  EXPECT_TRUE(VecNear(world.GetCollider(ballCollider)->shape.centre, world.GetBody(ball)->position, 1e-6f));
  // Still pushing into it: it stays put and keeps reporting.
  EXPECT_EQ(world.ContactEvents().size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Speeds, Tunnelling, ::testing::ValuesIn(TUNNEL_CASES),
                         [](const ::testing::TestParamInfo<TunnelCase>& info) { return std::string(info.param.name); });

class BodyAgainstWall : public ::testing::Test {
 protected:
  // Wall and ball get layers of their own, so a test can switch off just this pair. The starting
  // velocity carries the ball to the wall in the first step unless a test changes it.
  void SetUp() override {
    wall = world.CreateEdge({3, -10}, {3, 10}, {.layer = 2});
    ballCollider = world.CreateCircle({0, 0}, BALL_RADIUS, {.layer = 1});
    ball = world.CreateBody({.velocity = {200, 0}});
    world.AttachCollider(ball, ballCollider);
  }
  Vec2 Position() const { return world.GetBody(ball)->position; }

  PhysicsWorld world;
  ColliderId wall, ballCollider;
  BodyId ball;
};

TEST_F(BodyAgainstWall, ABodyTouchingTheWallCanLeaveOrSlideAlongIt) {
  world.Step(STEP);
  ASSERT_EQ(world.ContactEvents().size(), 1u);
  float restX = Position().x;
  EXPECT_NEAR(restX, 3 - BALL_RADIUS, 1e-3f);

  // Touching alone is neither a contact nor a brake: with no motion into the wall, the ball slides
  // 50 * 0.02 = 1 unit.
  world.SetBodyVelocity(ball, {0, 50});  // along the wall
  world.Step(STEP);
  EXPECT_TRUE(world.ContactEvents().empty());
  EXPECT_TRUE(VecNear(Position(), {restX, 1}, 1e-4f));

  world.SetBodyVelocity(ball, {-200, 0});  // away from it
  world.Step(STEP);
  EXPECT_TRUE(world.ContactEvents().empty());
  EXPECT_NEAR(Position().x, restX - 4, 1e-3f);
}

TEST_F(BodyAgainstWall, LayersThatDoNotCollideAndTriggersLetTheBodyThrough) {
  world.SetLayerCollision(1, 2, false);
  // Set as (1, 2) and read as (2, 1), because the matrix is symmetric.
  EXPECT_FALSE(world.GetLayerCollision(2, 1));
  world.Step(STEP);
  EXPECT_TRUE(world.ContactEvents().empty());
  EXPECT_NEAR(Position().x, 4, 1e-4f);
  // Queries go by their mask alone, not by the matrix.
  EXPECT_TRUE(world.LineCast({0, 0}, {10, 0}, LayerBit(2)).has_value());

  // Collision is restored before the wall becomes a trigger, so only the trigger flag can let the
  // ball back from x = 4 to 0.
  world.SetLayerCollision(1, 2, true);
  world.SetColliderTrigger(wall, true);
  world.SetBodyVelocity(ball, {-200, 0});
  world.Step(STEP);
  EXPECT_TRUE(world.ContactEvents().empty());
  EXPECT_NEAR(Position().x, 0, 1e-4f);
}

TEST_F(BodyAgainstWall, RenderingInterpolatesBetweenStepsButNotAcrossATeleport) {
  world.SetBodyVelocity(ball, {10, 0});
  world.Step(STEP);
  EXPECT_TRUE(VecNear(*world.InterpolatedPosition(ball, 0), {0, 0}, 1e-6f));
  // One step covers 10 * 0.02 = 0.2, and a quarter of that is 0.05.
  EXPECT_TRUE(VecNear(*world.InterpolatedPosition(ball, 0.25f), {0.05f, 0}, 1e-6f));
  EXPECT_TRUE(VecNear(*world.InterpolatedPosition(ball, 1), {0.2f, 0}, 1e-6f));

  world.SetBodyPosition(ball, {-4, 1});
  // A teleport moves both ends of the interpolation. If the old position were kept, the half-way
  // point would lie near x = -1.9.
  EXPECT_TRUE(VecNear(*world.InterpolatedPosition(ball, 0.5f), {-4, 1}, 1e-6f));
  // The collider went along, and casts find it there.
  auto hit = world.LineCast({-4, 5}, {-4, -5}, LayerBit(1));
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider, ballCollider);
  EXPECT_NEAR(hit->point.y, 1 + BALL_RADIUS, 1e-3f);
}

TEST_F(BodyAgainstWall, AnUnsimulatedBodyStaysAndAccelerationBuildsVelocity) {
  world.SetBodySimulated(ball, false);
  world.Step(STEP);
  EXPECT_TRUE(VecNear(Position(), {0, 0}, 0));

  world.SetBodySimulated(ball, true);
  world.SetBodyVelocity(ball, {0, 0});
  world.SetBodyAcceleration(ball, {0, -10});
  world.Step(STEP);
  world.Step(STEP);
  EXPECT_NEAR(world.GetBody(ball)->velocity.y, -0.4f, 1e-6f);
  // Velocity is updated before position: the steps run at -0.2 and then -0.4, which gives -0.012
  // in total. Moving first would give only -0.004.
  EXPECT_NEAR(Position().y, -(0.2f + 0.4f) * STEP, 1e-6f);
}

}  // namespace
}  // namespace engine
