// Countdown formatting, progress between two clock times, and conversions
// between clock times and Unix seconds.
#pragma once

#include <chrono>
#include <cstdint>
#include <string>

namespace popfall {

using DateTime = std::chrono::system_clock::time_point;

class TimerUtils {
 public:
  // "00:00:00" unless _finishTime is later; else "HH:mm:ss" with whole days dropped.
  static std::string GetTimeDifference(DateTime _finishTime, DateTime _currentTime);
  // (_fullTimeRange − minutes left) ÷ _fullTimeRange, _fullTimeRange in minutes; 1 − that when counting down.
  static float GetProgress(DateTime _finishTime, DateTime _currentTime, double _fullTimeRange, bool _countDown);
  // "00:00:00" for 0 minutes or fewer; else "HH:mm:ss" with whole days dropped.
  static std::string FormatCountdownClock(double _minutes);
  static std::int64_t UnixSecondsNow();
};

namespace Extensions {
// UTC 1970-01-01 00:00 plus the seconds.
DateTime ConvertFromUnixTimestamp(double timestamp);
// Whole seconds since 1970-01-01 00:00 UTC, rounded down.
std::int64_t ConvertToUnixTimestamp(DateTime date);
}  // namespace Extensions

}  // namespace popfall
