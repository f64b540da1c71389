// Circle and line casts against each collider shape: hits, misses, grazes, layers, starts inside, zero length.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "engine/physics/physics_world.h"
#include "tests/engine/physics/physics_test_util.h"

namespace engine {
namespace {

using testing::VecNear;

// Casts circles and lines at one collider per test and compares the hit with a table row. The
// fixture builds the row's target in a fresh world; one test checks the fields of the single-hit
// cast, and the other checks that CircleCastAll agrees with it. Both run for each row, so a new
// row needs values that suit both.
enum class Target { Circle, Box, Diamond, Edge };

constexpr int TARGET_LAYER = 3;
constexpr uint32_t TARGET_MASK = 1u << TARGET_LAYER;
// Covers all layers but the target's, so the masked rows aim straight at the shape and miss only
// because of the mask.
constexpr uint32_t OTHER_MASK = ALL_LAYERS & ~TARGET_MASK;
const float ROOT2 = std::sqrt(2.0f);

// The direction need not have unit length, as `distance` is measured along its normalised form.
// Rows that miss leave the last three fields empty, and the test returns before reading them.
struct CastCase {
  const char* name;
  Target target;
  Vec2 origin;
  float radius;  // 0: a line cast
  Vec2 direction;
  float distance;
  uint32_t mask;
  bool hit;
  // How far the circle's centre travels, not how far away the surface is. CircleHeadOn starts 5
  // from the centre, so it stops after 5 - 1 - 0.5 = 3.5.
  float hitDistance;
  // Faces back towards the caster. A cast that already overlaps at its start expects the reverse
  // of its direction instead: CircleStartsOverlapping moves up and gets (0, -1), although the
  // target lies to its right.
  Vec2 normal;
  // Lies on the target's surface, except when the origin is inside the shape: CircleStartsInside
  // expects the origin itself.
  Vec2 point;
};

// Circle: centre 0,0 radius 1. Box: centre 0,0 half extents 1 x 0.5.
// Diamond: centre 0,0 half extents 1 x 1 turned 45 degrees. Edge: (-1,0)-(1,0).
const CastCase CASES[] = {
    {"CircleHeadOn", Target::Circle, {-5, 0}, 0.5f, {1, 0}, 10, ALL_LAYERS, true, 3.5f, {-1, 0}, {-1, 0}},
    {"CircleLine", Target::Circle, {-5, 0}, 0, {1, 0}, 10, ALL_LAYERS, true, 4, {-1, 0}, {-1, 0}},
    {"CircleUnnormalisedDirection", Target::Circle, {0, -5}, 0.5f, {0, 7}, 10, ALL_LAYERS, true, 3.5f, {0, -1}, {0, -1}},
    {"CircleTooShort", Target::Circle, {-5, 0}, 0.5f, {1, 0}, 3.4f, ALL_LAYERS, false, 0, {}, {}},
    {"CirclePassesBeside", Target::Circle, {-5, 1.51f}, 0.5f, {1, 0}, 10, ALL_LAYERS, false, 0, {}, {}},
    {"CircleGraze", Target::Circle, {-5, 1.5f}, 0.5f, {1, 0}, 10, ALL_LAYERS, true, 5, {0, 1}, {0, 1}},
    {"CircleLineGraze", Target::Circle, {-5, 1}, 0, {1, 0}, 10, ALL_LAYERS, true, 5, {0, 1}, {0, 1}},
    {"CircleMasked", Target::Circle, {-5, 0}, 0.5f, {1, 0}, 10, OTHER_MASK, false, 0, {}, {}},
    {"CircleAwayFrom", Target::Circle, {-5, 0}, 0.5f, {-1, 0}, 10, ALL_LAYERS, false, 0, {}, {}},
    {"CircleStartsInside", Target::Circle, {0.2f, 0}, 0.5f, {1, 0}, 10, ALL_LAYERS, true, 0, {-1, 0}, {0.2f, 0}},
    {"CircleStartsOverlapping", Target::Circle, {-1.4f, 0}, 0.5f, {0, 1}, 10, ALL_LAYERS, true, 0, {0, -1}, {-1, 0}},
    {"CircleZeroLengthTouching", Target::Circle, {-1.4f, 0}, 0.5f, {1, 0}, 0, ALL_LAYERS, true, 0, {-1, 0}, {-1, 0}},
    {"CircleZeroDirection", Target::Circle, {-1.4f, 0}, 0.5f, {0, 0}, 5, ALL_LAYERS, true, 0, {-1, 0}, {-1, 0}},
    {"CircleZeroLengthApart", Target::Circle, {-1.6f, 0}, 0.5f, {1, 0}, 0, ALL_LAYERS, false, 0, {}, {}},

    {"BoxFace", Target::Box, {0, -5}, 0.5f, {0, 1}, 10, ALL_LAYERS, true, 4, {0, -1}, {0, -0.5f}},
    {"BoxLine", Target::Box, {-5, 0.2f}, 0, {1, 0}, 10, ALL_LAYERS, true, 4, {-1, 0}, {-1, 0.2f}},
    {"BoxGrazeTop", Target::Box, {-5, 1}, 0.5f, {1, 0}, 10, ALL_LAYERS, true, 3.99f, {0, 1}, {-1, 0.5f}},
    {"BoxPassesAbove", Target::Box, {-5, 1.01f}, 0.5f, {1, 0}, 10, ALL_LAYERS, false, 0, {}, {}},
    {"BoxMasked", Target::Box, {0, -5}, 0.5f, {0, 1}, 10, OTHER_MASK, false, 0, {}, {}},
    {"BoxLineStartsInside", Target::Box, {0.5f, 0}, 0, {0, 1}, 10, ALL_LAYERS, true, 0, {0, -1}, {0.5f, 0}},
    {"BoxZeroLengthTouching", Target::Box, {1.1f, 0}, 0.2f, {1, 0}, 0, ALL_LAYERS, true, 0, {-1, 0}, {1, 0}},
    {"DiamondCornerLine", Target::Diamond, {-5, 0}, 0, {1, 0}, 10, ALL_LAYERS, true, 5 - ROOT2, {-1, 0}, {-ROOT2, 0}},
    {"DiamondCornerCircle", Target::Diamond, {0, -5}, 0.5f, {0, 1}, 10, ALL_LAYERS, true, 4.5f - ROOT2, {0, -1},
     {0, -ROOT2}},
    {"DiamondFace", Target::Diamond, {-5, -5}, 0.5f, {1, 1}, 10, ALL_LAYERS, true, 5 * ROOT2 - 1.5f,
     {-1 / ROOT2, -1 / ROOT2}, {-0.5f * ROOT2, -0.5f * ROOT2}},
    {"DiamondMissesCorner", Target::Diamond, {-5, 1.92f}, 0.5f, {1, 0}, 10, ALL_LAYERS, false, 0, {}, {}},

    {"EdgeFromBelow", Target::Edge, {0, -5}, 0.5f, {0, 1}, 10, ALL_LAYERS, true, 4.5f, {0, -1}, {0, 0}},
    {"EdgeFromAbove", Target::Edge, {0.5f, 5}, 0.5f, {0, -1}, 10, ALL_LAYERS, true, 4.5f, {0, 1}, {0.5f, 0}},
    {"EdgeLineThrough", Target::Edge, {0.3f, -5}, 0, {0, 1}, 10, ALL_LAYERS, true, 5, {0, -1}, {0.3f, 0}},
    {"EdgeEndCap", Target::Edge, {-5, 0}, 0.5f, {1, 0}, 10, ALL_LAYERS, true, 3.5f, {-1, 0}, {-1, 0}},
    {"EdgeLineAlongIt", Target::Edge, {-5, 0}, 0, {1, 0}, 10, ALL_LAYERS, true, 4, {-1, 0}, {-1, 0}},
    {"EdgeGraze", Target::Edge, {-5, -0.5f}, 0.5f, {1, 0}, 10, ALL_LAYERS, true, 3.99f, {0, -1}, {-1, 0}},
    {"EdgePassesBelow", Target::Edge, {-5, -0.51f}, 0.5f, {1, 0}, 10, ALL_LAYERS, false, 0, {}, {}},
    {"EdgeMissesEnd", Target::Edge, {1.2f, -5}, 0, {0, 1}, 10, ALL_LAYERS, false, 0, {}, {}},
    {"EdgeMasked", Target::Edge, {0, -5}, 0.5f, {0, 1}, 10, OTHER_MASK, false, 0, {}, {}},
    {"EdgeStartsTouching", Target::Edge, {0, 0.3f}, 0.5f, {1, 0}, 10, ALL_LAYERS, true, 0, {-1, 0}, {0, 0}},
    {"EdgeZeroLengthApart", Target::Edge, {0, 0.6f}, 0.5f, {0, -1}, 0, ALL_LAYERS, false, 0, {}, {}},
};

class CastCases : public ::testing::TestWithParam<CastCase> {
 protected:
  ColliderId AddTarget(Target target) {
    ColliderDef def{.layer = TARGET_LAYER, .userData = 77};
    switch (target) {
      case Target::Circle: return world.CreateCircle({0, 0}, 1, def);
      case Target::Box: return world.CreateBox({0, 0}, {1, 0.5f}, 0, def);
      // Turned by 45 degrees, the corners lie on the axes at about 1.414, while the faces stay 1
      // from the centre. DiamondMissesCorner passes at 1.92 - 0.5 = 1.42, just clear of the
      // corner; DiamondFace stops 1 + 0.5 short of the centre.
      case Target::Diamond: return world.CreateBox({0, 0}, {1, 1}, 45, def);
      case Target::Edge: return world.CreateEdge({-1, 0}, {1, 0}, def);
    }
    return {};
  }

  // Made anew for each test instance, so the target is the only collider a cast can meet.
  PhysicsWorld world;
};

TEST_P(CastCases, ReportsTheExpectedHit) {
  const CastCase& c = GetParam();
  ColliderId target = AddTarget(c.target);
  ASSERT_TRUE(world.IsValid(target));

  std::optional<RaycastHit> hit;
  if (c.radius > 0) {
    hit = world.CircleCast(c.origin, c.radius, c.direction, c.distance, c.mask);
  } else {
    // LineCast takes an end point rather than a direction and length, so the end is rebuilt from
    // the normalised direction.
    hit = world.LineCast(c.origin, c.origin + c.direction.Normalized() * c.distance, c.mask);
  }
  // Stops here on a mismatch, since the hit is dereferenced below.
  ASSERT_EQ(hit.has_value(), c.hit);
  if (!c.hit) return;
  // The slack matters for grazes: BoxGrazeTop lists 3.99, while by plain geometry the circle first
  // touches the corner at 4.
  EXPECT_NEAR(hit->distance, c.hitDistance, 0.02f);
  EXPECT_TRUE(VecNear(hit->normal, c.normal, 0.03f));
  EXPECT_TRUE(VecNear(hit->point, c.point, 0.02f));
  // Compared with the reported distance rather than the table's, which allows a much tighter
  // tolerance: the centroid must sit exactly that far along the ray.
  EXPECT_TRUE(VecNear(hit->centroid, c.origin + c.direction.Normalized() * hit->distance, 1e-4f));
  // A cast of zero length has no fraction to compute, so 0 is expected instead of a division by
  // zero.
  EXPECT_NEAR(hit->fraction, c.distance > 0 ? hit->distance / c.distance : 0.0f, 1e-5f);
  EXPECT_EQ(hit->collider, target);
  EXPECT_EQ(hit->userData, 77u);
  EXPECT_EQ(hit->layer, TARGET_LAYER);
}

// The All form must agree with the single-hit form on a lone collider.
TEST_P(CastCases, AllFormAgrees) {
  const CastCase& c = GetParam();
  AddTarget(c.target);
  float radius = c.radius;
  // Rows with radius 0 go through CircleCast here too, so this also covers circles with no size,
  // which the test above sends to LineCast.
  auto all = world.CircleCastAll(c.origin, radius, c.direction, c.distance, c.mask);
  auto first = world.CircleCast(c.origin, radius, c.direction, c.distance, c.mask);
  ASSERT_EQ(all.size(), first ? 1u : 0u);
  if (first) {
    EXPECT_FLOAT_EQ(all[0].distance, first->distance);
  }
}

// The row names become test names, so they must be unique and use only letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(Shapes, CastCases, ::testing::ValuesIn(CASES),
                         [](const ::testing::TestParamInfo<CastCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace engine
