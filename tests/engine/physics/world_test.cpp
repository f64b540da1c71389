// Collider ids, input checks, query filtering and ordering, and the broad phase against a brute-force search.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <random>

#include "engine/core/log.h"
#include "engine/physics/physics_world.h"
#include "tests/engine/physics/physics_test_util.h"

namespace engine {
namespace {

// Checks a PhysicsWorld from the outside: colliders and bodies are created, moved, disabled or
// destroyed, and lookups, casts and overlaps then show what the world holds. The filter tests
// share a fixture of four circles placed by hand, so expected distances and orders can be worked
// out on paper. The last test has no such answers: it casts at random through a few hundred shapes
// and compares the result with trying each shape in turn, again after shapes have moved.
TEST(PhysicsIds, StaleColliderIdReadsAsGoneAfterItsSlotIsReused) {
  PhysicsWorld world;
  ColliderId old = world.CreateCircle({0, 0}, 1, {.userData = 1});
  ASSERT_TRUE(world.DestroyCollider(old));
  ColliderId reused = world.CreateCircle({5, 0}, 1, {.userData = 2});

  EXPECT_EQ(reused.index, old.index);
  EXPECT_NE(reused, old);
  EXPECT_FALSE(world.IsValid(old));
  EXPECT_EQ(world.GetCollider(old), nullptr);
  // The stale calls carry values that would show on the new occupant if one got through: its
  // centre would go from (5, 0) to (0, 0), or the final count would drop from 1 to 0.
  EXPECT_FALSE(world.SetColliderPosition(old, {0, 0}));
  EXPECT_FALSE(world.SetColliderEnabled(old, false));
  EXPECT_FALSE(world.DestroyCollider(old));
  EXPECT_FALSE(world.IsValid(ColliderId{}));
  // The stale id must not have touched the new occupant.
  ASSERT_NE(world.GetCollider(reused), nullptr);
  EXPECT_EQ(world.GetCollider(reused)->userData, 2u);
  EXPECT_TRUE(engine::testing::VecNear(world.GetCollider(reused)->shape.centre, {5, 0}, 0));
  EXPECT_EQ(world.ColliderCount(), 1u);
}

TEST(PhysicsIds, StaleBodyIdReadsAsGoneAndLeavesItsColliderBehind) {
  PhysicsWorld world;
  ColliderId collider = world.CreateCircle({0, 0}, 0.5f);
  BodyId body = world.CreateBody({.position = {0, 0}});
  ASSERT_TRUE(world.AttachCollider(body, collider));
  ASSERT_TRUE(world.DestroyBody(body));

  EXPECT_FALSE(world.IsValid(body));
  EXPECT_FALSE(world.InterpolatedPosition(body, 0.5f).has_value());
  EXPECT_FALSE(world.SetBodyVelocity(body, {1, 0}));
  ASSERT_TRUE(world.IsValid(collider));
  EXPECT_FALSE(world.GetCollider(collider)->body);
  // Moving it now moves only the collider.
  EXPECT_TRUE(world.SetColliderPosition(collider, {3, 0}));
  // At the origin the collider reached only x = 0.5, and this circle starts at x = 2.9, so a hit
  // proves that queries follow the move.
  EXPECT_TRUE(world.OverlapCircle({3, 0}, 0.1f).has_value());
}

TEST(PhysicsInput, BadShapesAndLayersAreRefusedWithAnError) {
  PhysicsWorld world;
  LogCapture log;
  // The three refusals below log errors on purpose, so echo is off around them while the capture
  // still records. The checks in between are EXPECT, which carry on after a failure, so echo does
  // get turned on again.
  Log::SetEcho(false);
  EXPECT_TRUE(world.CreateCircle({0, 0}, -1).IsNull());
  EXPECT_TRUE(world.CreateBox({0, std::numeric_limits<float>::quiet_NaN()}, {1, 1}).IsNull());
  EXPECT_TRUE(world.CreateEdge({0, 0}, {1, 0}, {.layer = 32}).IsNull());
  Log::SetEcho(true);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "circle"));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "box"));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "layer 32"));
  EXPECT_EQ(world.ColliderCount(), 0u);

  ColliderId box = world.CreateBox({0, 0}, {1, 1});
  EXPECT_FALSE(world.SetCircleRadius(box, 2));  // not a circle
  float nan = std::numeric_limits<float>::quiet_NaN();
  EXPECT_FALSE(world.CircleCast({nan, 0}, 0.5f, {1, 0}, 10).has_value());
  EXPECT_FALSE(world.LineCast({-5, 0}, {nan, 0}).has_value());
  EXPECT_TRUE(world.OverlapCircleAll({0, nan}, 1).empty());
}

class QueryFiltering : public ::testing::Test {
 protected:
  void SetUp() override {
    // Along the x axis at 2, 4, 6, 8, created out of order; 4 is a trigger, 8 on layer 5.
    at6 = world.CreateCircle({6, 0}, 0.5f, {.userData = 6});
    at2 = world.CreateCircle({2, 0}, 0.5f, {.userData = 2});
    at8 = world.CreateCircle({8, 0}, 0.5f, {.layer = 5, .userData = 8});
    at4 = world.CreateCircle({4, 0}, 0.5f, {.isTrigger = true, .userData = 4});
  }
  // Keeps the order of the hits, so one comparison checks both which colliders were found and
  // their sequence.
  static std::vector<uint64_t> Owners(const std::vector<RaycastHit>& hits) {
    std::vector<uint64_t> out;
    for (const auto& h : hits) out.push_back(h.userData);
    return out;
  }

  PhysicsWorld world;
  ColliderId at2, at4, at6, at8;
};

TEST_F(QueryFiltering, CastAllIsSortedByDistanceAndSkipsTriggersUnlessAsked) {
  auto hits = world.LineCastAll({0, 0}, {10, 0});
  EXPECT_EQ(Owners(hits), (std::vector<uint64_t>{2, 6, 8}));
  EXPECT_TRUE(std::is_sorted(hits.begin(), hits.end(),
                             [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; }));

  auto withTriggers = world.CircleCastAll({0, 0}, 0.25f, {1, 0}, 10, ALL_LAYERS, {.includeTriggers = true});
  EXPECT_EQ(Owners(withTriggers), (std::vector<uint64_t>{2, 4, 6, 8}));
  // The near side of the trigger is at 4 - 0.5 = 3.5, and the moving circle touches it 0.25
  // earlier.
  EXPECT_NEAR(withTriggers[1].distance, 3.25f, 1e-3f);
}

TEST_F(QueryFiltering, LayerMaskAndExclusionsNarrowTheFirstHit) {
  EXPECT_EQ(world.LineCast({10, 0}, {0, 0})->collider, at8);
  EXPECT_EQ(world.LineCast({10, 0}, {0, 0}, ~LayerBit(5))->collider, at6);
  auto hit = world.LineCast({10, 0}, {0, 0}, ALL_LAYERS, {.exclude = {at8, at6}});
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider, at2);
  // A disabled collider is not there for queries.
  world.SetColliderEnabled(at2, false);
  EXPECT_FALSE(world.LineCast({10, 0}, {0, 0}, ALL_LAYERS, {.exclude = {at8, at6}}).has_value());
}

TEST_F(QueryFiltering, OverlapsAreNearestFirstWithTiesToTheLowerSlot) {
  // Measured to the near side, at4 is about 0.63 - 0.5 = 0.13 away and at6 about 1.41 - 0.5 =
  // 0.91; at2, at about 2.1, is beyond the radius of 1.6.
  auto all = world.OverlapCircleAll({4.6f, 0.2f}, 1.6f, ALL_LAYERS, {.includeTriggers = true});
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(all[0].collider, at4);
  EXPECT_EQ(all[1].collider, at6);
  EXPECT_FALSE(world.OverlapCircle({4.6f, 0.2f}, 1.6f)->collider == at4);  // a trigger, skipped by default

  // Halfway between 4 and 6 the distances tie; at6 was created first.
  auto tie = world.OverlapCircleAll({5, 0.2f}, 1.6f, ALL_LAYERS, {.includeTriggers = true});
  ASSERT_EQ(tie.size(), 2u);
  EXPECT_EQ(tie[0].collider, at6);
  // The point is 0.2 from the centre of at6, so inside it, and the distance is 0 rather than
  // negative.
  auto inside = world.OverlapCircle({5.8f, 0}, 2);
  ASSERT_TRUE(inside);
  EXPECT_EQ(inside->collider, at6);
  EXPECT_FLOAT_EQ(inside->distance, 0);
}

// Brute force over every collider: what the broad phase must reproduce.
std::optional<std::pair<float, uint32_t>> BruteFirst(const PhysicsWorld& world, const std::vector<ColliderId>& ids,
                                                     Vec2 origin, float radius, Vec2 dir, float distance) {
  std::optional<std::pair<float, uint32_t>> best;
  for (ColliderId id : ids) {
    const Collider* c = world.GetCollider(id);
    // No layer, trigger or enabled check is made here, so the answer matches a world query only
    // while that query would skip none of the ids.
    auto hit = CastCircleAgainst(c->shape, origin, radius, dir, distance);
    // Pairs compare by distance, then index: of hits (3.0, 7) and (3.0, 4) the second wins,
    // whatever the order of ids.
    if (hit && (!best || std::make_pair(hit->distance, id.index) < *best)) best = {{hit->distance, id.index}};
  }
  return best;
}

TEST(BroadPhase, AgreesWithBruteForceAsCollidersMoveAndSpread) {
  PhysicsWorld world(0.75f);
  std::mt19937 rng(1234);
  std::uniform_real_distribution<float> pos(-20, 20), size(0.05f, 1.2f), angle(0, 360);
  std::vector<ColliderId> ids;
  for (int i = 0; i < 300; ++i) {
    Vec2 p{pos(rng), pos(rng)};
    switch (i % 4) {
      case 0:
      case 1: ids.push_back(world.CreateCircle(p, size(rng))); break;
      case 2: ids.push_back(world.CreateBox(p, {size(rng), size(rng)}, angle(rng))); break;
      case 3: ids.push_back(world.CreateEdge(p, p + Vec2{size(rng), size(rng)} * 3)); break;
    }
  }
  ids.push_back(world.CreateEdge({-200, -25}, {200, -25}));  // too big for the grid: kept aside

  for (int round = 0; round < 3; ++round) {
    for (int i = 0; i < 400; ++i) {
      Vec2 origin{pos(rng) * 1.5f, pos(rng) * 1.5f};
      Vec2 dir = Vec2::FromAngle(angle(rng));
      // Every third cast is a plain ray and every fifth has no end, so cast 15 is both; the others
      // have radii up to 0.6 or lengths from 2 to 48.
      float radius = i % 3 == 0 ? 0 : size(rng) * 0.5f;
      float distance = i % 5 == 0 ? std::numeric_limits<float>::infinity() : size(rng) * 40;
      auto expected = BruteFirst(world, ids, origin, radius, dir, distance);
      auto got = world.CircleCast(origin, radius, dir, distance);
      // Must be an ASSERT: the block below reads expected after testing only got.
      ASSERT_EQ(got.has_value(), expected.has_value()) << "round " << round << " cast " << i;
      if (got) {
        EXPECT_FLOAT_EQ(got->distance, expected->first);
        EXPECT_EQ(got->collider.index, expected->second);
      }
      size_t expectedCount = 0;
      for (ColliderId id : ids) {
        expectedCount += CastCircleAgainst(world.GetCollider(id)->shape, origin, radius, dir, distance) ? 1 : 0;
      }
      EXPECT_EQ(world.CircleCastAll(origin, radius, dir, distance).size(), expectedCount);
    }
    // Move a third of them, some far outside the area the grid was built for.
    for (size_t i = round; i < ids.size() - 1; i += 3) {
      // Starting at round and stepping by 3 picks a different third each time, so the 300 random
      // shapes move once each. The loop bound leaves out the last id, so the long edge must stay
      // at the end of ids.
      Vec2 c = world.GetCollider(ids[i])->shape.centre;
      world.SetColliderPosition(ids[i], c * (round == 0 ? 2.5f : 0.5f) + Vec2{3, -7});
    }
  }
}

}  // namespace
}  // namespace engine
