// Small helpers of the tutorial: parenting with a reset transform, assertion
// reports naming their caller, float and angle arithmetic, enum names for
// people, and an elastic ease.
#pragma once

#include <source_location>
#include <string>
#include <string_view>

#include "engine/core/math.h"

namespace engine {
class GameObject;
}

namespace popfall::FTUEUtils {

// Parents the child, then zeroes its local rotation and position and sets its scale to 1.
void ParentAndResetTransform(engine::GameObject& child, engine::GameObject* parent);

// "Type.Method()" of the caller, from its source location; "system" when unknown.
std::string CallerName(const std::source_location& where = std::source_location::current());
// Logs "Assertion failed @ " + caller when the condition is false; returns it.
bool Assert(bool condition, const std::source_location& where = std::source_location::current());
// Logs name + " is null. @ " + caller ("Object" when no name) when the pointer is null; true when it is not.
bool AssertNotNull(const void* pointer, std::string_view name = {},
                   const std::source_location& where = std::source_location::current());

bool IsFloatApproximatelyEqual(float a, float b, float tolerance);
// The object's path of names from the root, joined with "/".
std::string GetFullName(const engine::GameObject& object);
// Adds or subtracts 360 until the angle is within 180 of dest.
float WrapAngleTowards(float angle, float dest);
engine::Vec2 WrapAngleTowards(engine::Vec2 angles, engine::Vec2 dest);
// b·t + (1 − t)·a, with t not clamped.
float UnclampedLerp(float a, float b, float t);
engine::Vec2 UnclampedLerp(engine::Vec2 a, engine::Vec2 b, float t);
// Underscores become spaces, optionally upper case.
std::string PrettifyEnum(std::string_view text, bool toUpper);
// The standard elastic ease-out with period 0.3: start at value 0, end at value 1.
float EaseOutElastic(float start, float end, float value);

}  // namespace popfall::FTUEUtils
