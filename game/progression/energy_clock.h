// The energy recharge clock: one unit back every RECHARGE_SECONDS of local
// clock time, up to the capacity, counted from stored clock values so that
// time spent while the game was closed counts too.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "game/progression/character_status.h"

namespace popfall {

inline constexpr double RECHARGE_SECONDS = 900;

// Brings the character's clock up to `now` and gives back every unit that is
// due: the whole periods that passed, not a rounded count, and the part of a
// period left over keeps counting. At capacity the clock waits (timeLeft
// stays a full period) so that the first unit spent starts a full period.
// A clock that moved backwards (the device time was set back) counts no time
// and restarts from `now`; it never takes units away or stretches the wait
// beyond one period. Answers the number of units given back.
std::int32_t StepEnergyClock(CharacterStatus& status, std::int32_t capacity, double now);

// Spends one unit at round start. From a full character the clock starts a
// fresh period now (it was waiting); below capacity it keeps running.
// Refuses (false) with nothing held.
bool SpendEnergyUnit(CharacterStatus& status, std::int32_t capacity, double now);

// Fills to capacity with a fresh period from `now`.
void FillEnergy(CharacterStatus& status, std::int32_t capacity, double now);

// The stored decimal text of a clock value: "." as the decimal point, up to
// 15 significant digits. Parsing refuses anything but a finite number.
std::string ClockText(double seconds);
std::optional<double> ParseClockText(std::string_view text);

}  // namespace popfall
