// The recharge step, spending, filling, and the clock's stored text.
#include "game/progression/energy_clock.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace popfall {

// Moves timestamp to now on each call, so the same stretch of time is never counted twice.
std::int32_t StepEnergyClock(CharacterStatus& status, std::int32_t capacity, double now) {
  // A zero timestamp counts no time.
  const double elapsed = status.timestamp != 0 && now > status.timestamp ? now - status.timestamp : 0;
  status.timestamp = now;
  capacity = std::max(capacity, 0);
  // A level above the capacity is kept, not cut down.
  if (status.energyLevel >= capacity) {
    status.timeLeft = RECHARGE_SECONDS;
    return 0;
  }
  status.energyLevel = std::max(status.energyLevel, 0);
  status.timeLeft = std::min(status.timeLeft, RECHARGE_SECONDS) - elapsed;
  if (status.timeLeft > 0) return 0;
  // With capacity 5, level 1, timeLeft 100 and 2000 seconds gone, overdue is 1900 and periods 2,
  // so 3 units return and 800 seconds remain.
  const double overdue = -status.timeLeft;
  const double periods = std::floor(overdue / RECHARGE_SECONDS);
  const std::int32_t room = capacity - status.energyLevel;
  // Compared as doubles before the cast, because a very long absence could give more periods than
  // an int32 holds.
  const std::int32_t given = periods + 1 >= room ? room : static_cast<std::int32_t>(periods) + 1;
  status.energyLevel += given;
  status.timeLeft = status.energyLevel >= capacity ? RECHARGE_SECONDS
                                                   : RECHARGE_SECONDS - (overdue - periods * RECHARGE_SECONDS);
  return given;
}

bool SpendEnergyUnit(CharacterStatus& status, std::int32_t capacity, double now) {
  // Units above the capacity are dropped here: 7 held of 5 leaves 4.
  const std::int32_t held = std::min(status.energyLevel, capacity);
  if (held <= 0) return false;
  if (held >= capacity) {
    status.timeLeft = RECHARGE_SECONDS;
    status.timestamp = now;
  }
  status.energyLevel = held - 1;
  return true;
}

void FillEnergy(CharacterStatus& status, std::int32_t capacity, double now) {
  status.energyLevel = std::max(capacity, 0);
  status.timeLeft = RECHARGE_SECONDS;
  status.timestamp = now;
}

std::string ClockText(double seconds) {
  char text[64];
  // to_chars ignores the locale, which keeps the decimal point a dot.
  auto [end, ec] = std::to_chars(text, text + sizeof text, seconds, std::chars_format::general, 15);
  return ec == std::errc() ? std::string(text, end) : std::string("0");
}

std::optional<double> ParseClockText(std::string_view text) {
  double value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
  // Text left over, as in "12x", is refused, and so are "inf" and "nan", which from_chars accepts.
  if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) return std::nullopt;
  return value;
}

}  // namespace popfall
