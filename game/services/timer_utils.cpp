// Clock texts and Unix-time conversions.
#include "game/services/timer_utils.h"

#include "engine/core/int_math.h"

#include <cmath>
#include <cstdio>

#include "game/core/static_strings.h"

namespace popfall {
namespace {

using Seconds = std::chrono::duration<double>;

// Formats second counts as clock text and converts between clock times and Unix seconds.
// GetTimeDifference and FormatCountdownClock both end in Clock, so they share its rounding down
// and its dropping of whole days: 90061 seconds shows as "01:01:01". No state is kept, and only
// UnixSecondsNow reads the system clock.
std::string Clock(double seconds) {
  // Negated so that NaN also gives the default clock.
  if (!(seconds > 0)) return std::string(StaticStrings::DefaultVariables::DefaultClock);
  const std::int64_t whole = engine::ClampToInt64(std::floor(seconds));
  const std::int64_t hours = (whole / 3600) % 24;
  char text[16];
  std::snprintf(text, sizeof text, "%02d:%02d:%02d", static_cast<int>(hours), static_cast<int>((whole / 60) % 60),
                static_cast<int>(whole % 60));
  return text;
}

}  // namespace

std::string TimerUtils::GetTimeDifference(DateTime _finishTime, DateTime _currentTime) {
  if (_finishTime <= _currentTime) return std::string(StaticStrings::DefaultVariables::DefaultClock);
  return Clock(std::chrono::duration_cast<Seconds>(_finishTime - _currentTime).count());
}

float TimerUtils::GetProgress(DateTime _finishTime, DateTime _currentTime, double _fullTimeRange, bool _countDown) {
  const double minutesLeft = std::chrono::duration_cast<Seconds>(_finishTime - _currentTime).count() / 60.0;
  // With a range of 30 and 12 minutes left this is 18 / 30 = 0.6, or 0.4 counting down. The result
  // is not clamped: past the finish time it exceeds 1.
  const double p = (_fullTimeRange - minutesLeft) / _fullTimeRange;
  return static_cast<float>(_countDown ? 1.0 - p : p);
}

std::string TimerUtils::FormatCountdownClock(double _minutes) { return Clock(_minutes * 60.0); }

std::int64_t TimerUtils::UnixSecondsNow() { return Extensions::ConvertToUnixTimestamp(std::chrono::system_clock::now()); }

DateTime Extensions::ConvertFromUnixTimestamp(double timestamp) {
  return DateTime{} + std::chrono::duration_cast<DateTime::duration>(Seconds(timestamp));
}

std::int64_t Extensions::ConvertToUnixTimestamp(DateTime date) {
  // floor rounds towards the past: half a second before 1970 gives -1, where duration_cast would
  // give 0.
  return std::chrono::floor<std::chrono::seconds>(date.time_since_epoch()).count();
}

}  // namespace popfall
