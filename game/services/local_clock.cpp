// The device's local clock as seconds since year one.
#include "game/services/local_clock.h"

#include <chrono>
#include <ctime>

#include "engine/time/time.h"

namespace popfall {

double LocalClock::DeviceTotalSecondsNow() {
  // Seconds from 0001-01-01 to 1970-01-01 in the proleptic Gregorian calendar.
  constexpr double EPOCH_FROM_YEAR_ONE = 62135596800.0;
  const auto now = std::chrono::system_clock::now();
  const std::time_t whole = std::chrono::system_clock::to_time_t(now);
  std::tm local{};
  localtime_r(&whole, &local);
  const double unixSeconds = std::chrono::duration<double>(now.time_since_epoch()).count();
  return unixSeconds + static_cast<double>(local.tm_gmtoff) + EPOCH_FROM_YEAR_ONE;
}

void LocalClock::FollowFrameClock(const engine::Time& time, std::optional<double> start) {
  const double anchor = start.value_or(DeviceTotalSecondsNow()) - time.unscaledTime;
  source_ = [anchor, &time] { return anchor + time.unscaledTime; };
}

}  // namespace popfall
