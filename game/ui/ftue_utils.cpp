// The tutorial's small helpers.
#include "game/ui/ftue_utils.h"

#include <cctype>
#include <cmath>
#include <vector>

#include "engine/core/log.h"
#include "engine/scene/game_object.h"

namespace popfall::FTUEUtils {

// Stateless helpers: CallerName trims a source location down to a readable name for the two
// assertion functions, which log and hand the result back without stopping the caller, while the
// others act on a scene object or compute from their arguments.
void ParentAndResetTransform(engine::GameObject& child, engine::GameObject* parent) {
  child.SetParent(parent, false);
  child.transform().localRotation = 0;
  child.transform().localPosition = {};
  child.transform().localScale = {1, 1};
}

// A function name as the compiler spells it ("void popfall::Type::Method(int)"): keep "Type.Method".
std::string CallerName(const std::source_location& where) {
  std::string_view full = where.function_name();
  if (full.empty()) return "system";
  // The parameter list goes first, because its types may hold spaces and "::" that would mislead
  // the cuts below.
  if (const std::size_t paren = full.find('('); paren != std::string_view::npos) full = full.substr(0, paren);
  if (const std::size_t space = full.rfind(' '); space != std::string_view::npos) full = full.substr(space + 1);
  std::vector<std::string_view> parts;
  for (std::size_t at = 0; at <= full.size();) {
    const std::size_t next = full.find("::", at);
    parts.push_back(full.substr(at, next == std::string_view::npos ? std::string_view::npos : next - at));
    if (next == std::string_view::npos) break;
    at = next + 2;
  }
  if (parts.empty() || parts.back().empty()) return "system";
  std::string name(parts.back());
  // A capital marks a type, so a lower-case namespace is dropped: "void
  // popfall::FTUEManager::Init()" gives "FTUEManager.Init()", while "void
  // popfall::LeaveMenusForRound()" gives "LeaveMenusForRound()".
  if (parts.size() >= 2 && !parts[parts.size() - 2].empty() && std::isupper(static_cast<unsigned char>(parts[parts.size() - 2][0])))
    name = std::string(parts[parts.size() - 2]) + "." + name;
  return name + "()";
}

bool Assert(bool condition, const std::source_location& where) {
  // The location is passed on, since CallerName's default argument would name this function
  // instead of its caller.
  if (!condition) engine::Log::Error("Assertion failed @ " + CallerName(where));
  return condition;
}

bool AssertNotNull(const void* pointer, std::string_view name, const std::source_location& where) {
  if (!pointer) engine::Log::Error(std::string(name.empty() ? "Object" : name) + " is null. @ " + CallerName(where));
  return pointer != nullptr;
}

bool IsFloatApproximatelyEqual(float a, float b, float tolerance) { return std::fabs(a - b) < tolerance; }

std::string GetFullName(const engine::GameObject& object) {
  std::string name = object.name();
  // Each ancestor is put in front, so the root ends up first; an object without a parent gives its
  // bare name.
  for (const engine::GameObject* up = object.transform().Parent(); up; up = up->transform().Parent())
    name = up->name() + "/" + name;
  return name;
}

// For example, 350 towards 10 becomes -10; a difference of exactly 180 is left alone.
float WrapAngleTowards(float angle, float dest) {
  while (angle - dest > 180) angle -= 360;
  while (dest - angle > 180) angle += 360;
  return angle;
}

engine::Vec2 WrapAngleTowards(engine::Vec2 angles, engine::Vec2 dest) {
  return {WrapAngleTowards(angles.x, dest.x), WrapAngleTowards(angles.y, dest.y)};
}

// Outside 0 to 1 it extrapolates: from 10 to 20 at 1.5 gives 25.
float UnclampedLerp(float a, float b, float t) { return b * t + (1 - t) * a; }

engine::Vec2 UnclampedLerp(engine::Vec2 a, engine::Vec2 b, float t) {
  return {UnclampedLerp(a.x, b.x, t), UnclampedLerp(a.y, b.y, t)};
}

std::string PrettifyEnum(std::string_view text, bool toUpper) {
  std::string out(text);
  for (char& c : out) {
    if (c == '_') c = ' ';
    else if (toUpper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  }
  return out;
}

float EaseOutElastic(float start, float end, float value) {
  constexpr float PERIOD = 0.3f;
  const float change = end - start;
  if (value <= 0) return start;
  // At 1 the formula would still be about 0.05% of the change past the end, so the exact value is
  // returned.
  if (value >= 1) return end;
  // A quarter period starts the sine at -1, which cancels the change at value 0. From 0 to 100,
  // value 0.15 overshoots to about 135.
  const float s = PERIOD / 4;
  return change * std::pow(2.0f, -10 * value) * std::sin((value - s) * (2 * engine::PI) / PERIOD) + change + start;
}

}  // namespace popfall::FTUEUtils
