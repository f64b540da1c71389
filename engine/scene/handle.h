// Generation-checked reference to a scene object: a stale handle reads as gone.
#pragma once

#include <cstdint>
#include <functional>

namespace engine {

struct ObjectHandle {
  static constexpr uint32_t INVALID_INDEX = 0xffffffffu;
  uint32_t index = INVALID_INDEX;
  uint32_t generation = 0;

  constexpr bool IsNull() const { return index == INVALID_INDEX; }
  constexpr bool operator==(const ObjectHandle&) const = default;
  // Packs into the 64-bit user data slot of colliders and events.
  constexpr uint64_t Pack() const { return (static_cast<uint64_t>(generation) << 32) | index; }
  static constexpr ObjectHandle Unpack(uint64_t v) {
    return {static_cast<uint32_t>(v & 0xffffffffu), static_cast<uint32_t>(v >> 32)};
  }
};

}  // namespace engine

template <>
struct std::hash<engine::ObjectHandle> {
  size_t operator()(const engine::ObjectHandle& h) const noexcept { return std::hash<uint64_t>{}(h.Pack()); }
};
