// Collider and body components on scene objects: transform sync, activity, and events reaching listeners.
#include <gtest/gtest.h>

#include <vector>

#include "engine/engine.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/physics_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/scene/game_object.h"
#include "tests/engine/physics/physics_test_util.h"

namespace engine {
namespace {

using testing::VecNear;

// Runs collider and body components through the whole engine: tests build objects, tick, then read
// transforms, listener records and the physics world underneath. A Tick of STEP advances physics
// by one step, while half a STEP only stores time, which is how the interpolation test lands
// between steps. Component changes reach the world during a tick or through SyncTransforms, so
// world queries come after one of these.
constexpr float STEP = 0.02f;

// Keeps what it is told and never clears the lists, so the counts in the tests are totals since
// the object was made.
class Listener : public Component, public PhysicsListener {
 public:
  void OnTriggerEnter2D(const TriggerInfo2D& info) override { enters.push_back(info); }
  void OnTriggerExit2D(const TriggerInfo2D& info) override { exits.push_back(info); }
  void OnContact2D(const ContactInfo2D& info) override { contacts.push_back(info); }
  std::vector<TriggerInfo2D> enters, exits;
  std::vector<ContactInfo2D> contacts;
};

class SceneAdapters : public ::testing::Test {
 protected:
  // Sets the layer and position before adding the collider and body, so both are in place when
  // those attach. `ballListener` follows the latest ball made.
  GameObject* MakeBall(Vec2 position, Vec2 velocity) {
    GameObject* ball = engine.world().CreateObject("ball");
    ball->layer = 17;
    ball->transform().localPosition = position;
    ballListener = ball->AddComponent<Listener>();
    ball->AddComponent<CircleCollider2D>(0.33f);
    ball->AddComponent<Rigidbody2D>(velocity);
    return ball;
  }
  void Run(int steps) {
    for (int i = 0; i < steps; ++i) engine.Tick(STEP);
  }
  PhysicsWorld& world() { return engine.Service<Physics2D>().world(); }

  Engine engine;
  Listener* ballListener = nullptr;
};

TEST_F(SceneAdapters, ABodyStopsAtAWallAndBothObjectsHearOfTheContact) {
  GameObject* wall = engine.world().CreateObject("wall");
  wall->transform().localPosition = {3, 0};
  auto* wallListener = wall->AddComponent<Listener>();
  // The end points are relative to the object, so the wall stands at world x = 3.
  wall->AddComponent<EdgeCollider2D>(Vec2{0, -5}, Vec2{0, 5});
  GameObject* ball = MakeBall({0, 0}, {200, 0});

  Run(1);
  EXPECT_NEAR(ball->transform().Position().x, 3 - 0.33f, 1e-3f);
  ASSERT_EQ(ballListener->contacts.size(), 1u);
  EXPECT_EQ(ballListener->contacts[0].other, wall->handle());
  EXPECT_EQ(ballListener->contacts[0].otherCollider, wall->GetComponent<EdgeCollider2D>());
  EXPECT_LT(ballListener->contacts[0].normal.x, -0.9f);
  ASSERT_EQ(wallListener->contacts.size(), 1u);
  EXPECT_EQ(wallListener->contacts[0].other, ball->handle());
  // Each side gets its own view of the contact: `other` names the opposite object and the normal
  // is reversed.
  EXPECT_GT(wallListener->contacts[0].normal.x, 0.9f);

  // The game bounces it: the velocity is the body's own.
  auto* body = ball->GetComponent<Rigidbody2D>();
  // The contact stopped the ball but left its velocity at 200, so negating it sends the ball 4
  // units back in the next step.
  body->SetVelocity({-body->velocity().x, 0});
  Run(1);
  EXPECT_NEAR(ball->transform().Position().x, 3 - 0.33f - 4, 1e-3f);
  EXPECT_EQ(ballListener->contacts.size(), 1u);
}

TEST_F(SceneAdapters, AKillLineHearsABallEnterOnceAndLeaveWhenItIsDeactivated) {
  GameObject* line = engine.world().CreateObject("kill line");
  line->transform().localPosition = {0, -5};
  auto* lineListener = line->AddComponent<Listener>();
  line->AddComponent<BoxCollider2D>(Vec2{8, 0.2f}, Vec2{}, true);
  GameObject* ball = MakeBall({0, -3}, {0, -10});

  // Each step falls 0.2, so 30 steps take the ball from y = -3 to -9, well past the line at -5.
  Run(30);  // it falls into the strip and on through it, pausing nowhere
  ASSERT_EQ(lineListener->enters.size(), 1u);
  EXPECT_EQ(lineListener->enters[0].other, ball->handle());
  EXPECT_EQ(lineListener->enters[0].otherCollider, ball->GetComponent<CircleCollider2D>());
  EXPECT_EQ(ballListener->enters.size(), 1u);
  EXPECT_EQ(lineListener->exits.size(), 1u);

  // Back into the strip and parked there, then taken away.
  ball->GetComponent<Rigidbody2D>()->SetVelocity({0, 0});
  // With the velocity zeroed first, the ball stays where it is put, and three steps inside the
  // strip must add just one enter.
  ball->GetComponent<Rigidbody2D>()->MovePosition({1, -5});
  Run(3);
  ASSERT_EQ(lineListener->enters.size(), 2u);
  ball->SetActive(false);
  Run(1);
  // Deactivation ends the pair on the next step. The line counts a second exit, while the ball
  // keeps only the one from its first pass.
  EXPECT_EQ(lineListener->exits.size(), 2u);
  EXPECT_EQ(ballListener->exits.size(), 1u);  // inactive objects are not told
}

TEST_F(SceneAdapters, StaticCollidersFollowTheirTransformLayerScaleAndLifetime) {
  GameObject* anchor = engine.world().CreateObject("grid anchor");
  GameObject* bubble = engine.world().CreateObject("bubble", anchor);
  bubble->layer = 9;
  bubble->transform().localPosition = {1, 2};
  auto* circle = bubble->AddComponent<CircleCollider2D>(0.33f);
  ColliderId id = circle->id();
  ASSERT_TRUE(world().IsValid(id));
  // The collider carries its object's packed handle as user data, which ties a world collider to
  // its scene object.
  EXPECT_EQ(world().GetCollider(id)->userData, bubble->handle().Pack());

  anchor->transform().localPosition = {0, -0.6f};  // the grid drops a row
  // Doubles the radius from 0.33 to 0.66, so the ray enters the circle at x = 1 - 0.66 = 0.34.
  bubble->transform().localScale = {2, 2};
  bubble->layer = 11;
  // Pushes the changed transform, scale and layer into the world without a tick, so the cast sees
  // them at once. The bubble is now at y = 2 - 0.6 = 1.4, the height of the ray.
  engine.Service<Physics2D>().SyncTransforms();
  auto hit = world().LineCast({-5, 1.4f}, {5, 1.4f}, LayerBit(11));
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider, id);
  EXPECT_NEAR(hit->point.x, 1 - 0.66f, 1e-3f);
  EXPECT_EQ(engine.Service<Physics2D>().FindCollider(id), circle);

  circle->SetEnabled(false);
  EXPECT_FALSE(world().LineCast({-5, 1.4f}, {5, 1.4f}).has_value());
  circle->SetEnabled(true);
  engine.world().Destroy(bubble);
  // The collider is checked only after a tick, by which time the destroyed object must have
  // released it.
  engine.Tick(STEP);
  EXPECT_FALSE(world().IsValid(id));
  EXPECT_EQ(engine.Service<Physics2D>().FindCollider(id), nullptr);
}

TEST_F(SceneAdapters, RenderingInterpolatesABodyAndGameMovesTeleportIt) {
  GameObject* ball = MakeBall({0, 0}, {10, 0});
  auto* body = ball->GetComponent<Rigidbody2D>();
  Run(1);
  EXPECT_NEAR(ball->transform().Position().x, 0.2f, 1e-5f);
  engine.Tick(STEP / 2);  // no step this frame: half way to the next one
  // The last step went from 0 to 0.2 and half a step of time is stored, so the drawn position is
  // 0.1.
  EXPECT_TRUE(VecNear(body->InterpolatedPosition(), {0.1f, 0}, 1e-4f));

  ball->transform().SetPosition({-3, 1});  // game code moves it
  engine.Tick(STEP / 2);                   // completes the step: teleport, then 0.2 further
  EXPECT_TRUE(VecNear(ball->transform().Position(), {-2.8f, 1}, 1e-4f));
  // The previous position is the place the game chose, not the old 0.2, so drawing does not sweep
  // across the jump. The step then adds 0.2 to reach -2.8.
  EXPECT_TRUE(VecNear(world().GetBody(body->id())->previousPosition, {-3, 1}, 1e-5f));

  body->SetEnabled(false);
  // An enabled body would move 0.4 in these two steps.
  Run(2);
  EXPECT_TRUE(VecNear(ball->transform().Position(), {-2.8f, 1}, 1e-4f));
}

}  // namespace
}  // namespace engine
