// Whole numbers from floats, and sums, that stop at the 32-bit limits: a float
// past the range (a runaway position, a huge time) converted as it is would be
// undefined behaviour, and a score past 2^31 - 1 would wrap negative.
#pragma once

#include <cstdint>
#include <limits>

namespace engine {

// Truncated toward zero and clamped to the int32 range; NaN gives 0.
constexpr std::int32_t ClampToInt(double value) {
  if (!(value == value)) return 0;
  if (value >= static_cast<double>(std::numeric_limits<std::int32_t>::max()))
    return std::numeric_limits<std::int32_t>::max();
  if (value <= static_cast<double>(std::numeric_limits<std::int32_t>::min()))
    return std::numeric_limits<std::int32_t>::min();
  return static_cast<std::int32_t>(value);
}

// Truncated toward zero and clamped to the int64 range; NaN gives 0.
constexpr std::int64_t ClampToInt64(double value) {
  // 2^63 is exact as a double; anything at or past it does not fit.
  constexpr double LIMIT = 9223372036854775808.0;
  if (!(value == value)) return 0;
  if (value >= LIMIT) return std::numeric_limits<std::int64_t>::max();
  if (value <= -LIMIT) return std::numeric_limits<std::int64_t>::min();
  return static_cast<std::int64_t>(value);
}

constexpr std::int32_t SaturatingAdd(std::int32_t a, std::int32_t b) {
  const std::int64_t sum = static_cast<std::int64_t>(a) + b;
  return static_cast<std::int32_t>(sum > std::numeric_limits<std::int32_t>::max()   ? std::numeric_limits<std::int32_t>::max()
                                   : sum < std::numeric_limits<std::int32_t>::min() ? std::numeric_limits<std::int32_t>::min()
                                                                                    : sum);
}

constexpr std::int32_t SaturatingMul(std::int32_t a, std::int32_t b) {
  return ClampToInt(static_cast<double>(static_cast<std::int64_t>(a) * b));
}

}  // namespace engine
