// Shared helpers for the physics tests: vector comparison with a readable failure.
#pragma once

#include <gtest/gtest.h>

#include "engine/core/math.h"

namespace engine::testing {

inline ::testing::AssertionResult VecNear(Vec2 actual, Vec2 expected, float tolerance) {
  if (Vec2::Distance(actual, expected) <= tolerance) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "(" << actual.x << ", " << actual.y << ") is not within " << tolerance
                                       << " of (" << expected.x << ", " << expected.y << ")";
}

}  // namespace engine::testing
