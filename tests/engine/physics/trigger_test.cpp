// Trigger enter and exit events: once each, for slow, fast, moved, destroyed and disabled colliders.
#include <gtest/gtest.h>

#include <vector>

#include "engine/physics/physics_world.h"

namespace engine {
namespace {

constexpr float STEP = 0.02f;

// A kill-line-like strip across the bottom of the field.
class Triggers : public ::testing::Test {
 protected:
  void SetUp() override { line = world.CreateBox({0, 0}, {5, 0.1f}, 0, {.layer = 4, .isTrigger = true, .userData = 100}); }

  struct Seen {
    int step;
    TriggerEvent event;
  };

  void Run(int steps) {
    for (int i = 0; i < steps; ++i, ++stepCount) {
      world.Step(STEP);
      for (const auto& e : world.TriggerEnterEvents()) enters.push_back({stepCount, e});
      for (const auto& e : world.TriggerExitEvents()) exits.push_back({stepCount, e});
    }
  }

  BodyId AddBall(Vec2 position, Vec2 velocity, bool isTrigger = false) {
    ballCollider = world.CreateCircle(position, 0.33f, {.isTrigger = isTrigger, .userData = 7});
    BodyId body = world.CreateBody({.position = position, .velocity = velocity});
    world.AttachCollider(body, ballCollider);
    return body;
  }

  PhysicsWorld world;
  ColliderId line, ballCollider;
  std::vector<Seen> enters, exits;
  int stepCount = 0;
};

TEST_F(Triggers, ABodyFallingThroughEntersAndExitsExactlyOnce) {
  AddBall({0, 2}, {0, -3});
  Run(100);  // 6 units of travel: from above the strip to well below it
  ASSERT_EQ(enters.size(), 1u);
  ASSERT_EQ(exits.size(), 1u);
  EXPECT_LT(enters[0].step, exits[0].step);
  for (const TriggerEvent& e : {enters[0].event, exits[0].event}) {
    EXPECT_EQ(e.trigger, line);
    EXPECT_EQ(e.other, ballCollider);
    EXPECT_EQ(e.triggerUserData, 100u);
    EXPECT_EQ(e.otherUserData, 7u);
  }
  // Entered as soon as the ball's edge met the strip's top (y 0.1): 2 - 0.43 = 1.57 units at 0.06 a step.
  EXPECT_EQ(enters[0].step, 26);
}

TEST_F(Triggers, ABodyCrossingTheStripWithinOneStepStillEntersThenExits) {
  AddBall({0, 5}, {0, -1000});
  Run(3);
  ASSERT_EQ(enters.size(), 1u);
  ASSERT_EQ(exits.size(), 1u);
  EXPECT_EQ(enters[0].step, 0);
  EXPECT_EQ(exits[0].step, 1);
}

TEST_F(Triggers, AMovedColliderReportsAndADestroyedOneExitsOnceWithItsUserData) {
  ColliderId bubble = world.CreateCircle({1, 1}, 0.33f, {.userData = 55});
  Run(2);
  EXPECT_TRUE(enters.empty());

  world.SetColliderPosition(bubble, {1, 0.4f});  // the grid lowered a row
  Run(3);
  ASSERT_EQ(enters.size(), 1u);
  EXPECT_EQ(enters[0].event.other, bubble);

  world.DestroyCollider(bubble);
  world.CreateCircle({1, 0.4f}, 0.33f, {.userData = 56});  // reuses the slot, a new pair
  Run(3);
  ASSERT_EQ(exits.size(), 1u);
  EXPECT_EQ(exits[0].event.other, bubble);
  EXPECT_EQ(exits[0].event.otherUserData, 55u);
  ASSERT_EQ(enters.size(), 2u);
  EXPECT_EQ(enters[1].event.otherUserData, 56u);
}

TEST_F(Triggers, DisablingEitherSideEndsThePairAndEnablingStartsItAgain) {
  AddBall({0, 0}, {0, 0});
  Run(1);
  ASSERT_EQ(enters.size(), 1u);
  world.SetColliderEnabled(line, false);
  Run(2);
  EXPECT_EQ(exits.size(), 1u);
  world.SetColliderEnabled(line, true);
  Run(1);
  EXPECT_EQ(enters.size(), 2u);
  world.SetColliderEnabled(ballCollider, false);
  Run(1);
  EXPECT_EQ(exits.size(), 2u);
}

TEST_F(Triggers, LayersThatDoNotCollideReportNothing) {
  world.SetLayerCollision(0, 4, false);
  AddBall({0, 2}, {0, -3});
  Run(100);
  EXPECT_TRUE(enters.empty());
  EXPECT_TRUE(exits.empty());
}

TEST_F(Triggers, ATriggerBodyPassesThroughSolidCollidersAndReportsThem) {
  ColliderId wall = world.CreateEdge({2, -1}, {2, 1}, {.userData = 3});
  AddBall({0, 0.3f}, {100, 0}, true);
  Run(3);
  EXPECT_TRUE(world.ContactEvents().empty());
  ASSERT_EQ(enters.size(), 2u);  // the strip at once, the wall on the way
  EXPECT_EQ(enters[1].event.trigger, ballCollider);
  EXPECT_EQ(enters[1].event.other, wall);
  EXPECT_NEAR(world.GetCollider(ballCollider)->shape.centre.x, 6, 1e-4f);
}

TEST_F(Triggers, SolidCollidersOverlappingEachOtherAreNotTriggerPairs) {
  world.CreateCircle({3, 3}, 1);
  world.CreateBox({3, 3}, {1, 1});
  AddBall({3, 3}, {0, 0});
  Run(2);
  EXPECT_TRUE(enters.empty());
}

}  // namespace
}  // namespace engine
