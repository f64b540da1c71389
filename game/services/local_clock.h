// The game's local clock: the device's local date and time, optionally shifted
// (--clock-offset, test data only), one per engine.
#pragma once

#include <functional>
#include <optional>

namespace engine {
struct Time;
}

namespace popfall {

class LocalClock {
 public:
  // The device's local date and time as seconds since 0001-01-01 00:00 local time.
  static double DeviceTotalSecondsNow();

  // TotalSecondsNow: the device clock (or the test's source) plus the offset.
  double TotalSecondsNow() const { return (source_ ? source_() : DeviceTotalSecondsNow()) + offsetSeconds_; }

  // From now on the clock is `start` (default: the device time of this call)
  // plus the engine's real seconds since then, so a session and what the
  // clock decides in it repeat exactly, at any speed.
  void FollowFrameClock(const engine::Time& time, std::optional<double> start = std::nullopt);

  void SetOffsetSeconds(double seconds) { offsetSeconds_ = seconds; }
  double OffsetSeconds() const { return offsetSeconds_; }
  // Tests drive the clock by hand; null goes back to the device clock.
  void SetSource(std::function<double()> source) { source_ = std::move(source); }

 private:
  double offsetSeconds_ = 0;
  std::function<double()> source_;
};

}  // namespace popfall
