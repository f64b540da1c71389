// The recharge clock on its own: whole periods come back, the part of a
// period left over keeps counting, a full bar waits, and the clock text.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "game/progression/energy_clock.h"

namespace popfall {
namespace {

// Checks the recharge arithmetic without an engine or a store: a CharacterStatus goes into
// StepEnergyClock or SpendEnergyUnit with a capacity and a time, is changed in place, and has its
// fields compared. Times are offsets from this fixed start, so the real clock plays no part. The
// table covers single steps, the tests after it cover sequences of calls, and the last one covers
// the text form of a time.
constexpr double T0 = 63900000000.0;

struct ClockStep {
  const char* what;
  std::int32_t energy, capacity;
  double timeLeft;  // before the step, stored at T0
  double elapsed;   // seconds from T0 to the step
  // The units given need not equal the difference of the levels: a stored -2 counts as 0, so one
  // unit leads to level 1.
  std::int32_t expectGiven, expectEnergy;
  double expectTimeLeft;
};

// Elapsed time comes off timeLeft, and while the result is zero or less, 900 is added and a unit
// given: 100 - 1000 is -900, then 0, then 900, so two units. Reaching the capacity drops the rest
// and sets a fresh 900. A wait above 900 is cut to 900 first, and a clock that ran backwards
// counts as no time.
const ClockStep CLOCK_STEPS[] = {
    {"within the period", 1, 4, 900, 300, 0, 1, 600},
    {"exactly one period", 1, 4, 900, 900, 1, 2, 900},
    {"half a period overdue", 1, 4, -450, 0, 1, 2, 450},
    {"one and a half periods overdue", 0, 4, -1350, 0, 2, 2, 450},
    {"closed with 100 s left for 1000 s", 0, 4, 100, 1000, 2, 2, 900},
    {"closed for five hours", 0, 4, 900, 5 * 3600, 4, 4, 900},
    {"closed for hours with one unit of room", 3, 4, 200, 4 * 3600, 1, 4, 900},
    {"a stored wait longer than a period", 0, 4, 50000, 900, 1, 1, 900},
    {"clock set back a day", 1, 4, 600, -86400, 0, 1, 600},
    {"full waits", 4, 4, 120, 5000, 0, 4, 900},
    {"held above a lowered capacity", 6, 4, 300, 100, 0, 6, 900},
    {"a negative stored level", -2, 3, 900, 900, 1, 1, 900},
};

class EnergyClockSteps : public ::testing::TestWithParam<ClockStep> {};

TEST_P(EnergyClockSteps, GivesBackWholePeriodsAndKeepsTheRemainder) {
  const ClockStep& c = GetParam();
  CharacterStatus status;
  status.energyLevel = c.energy;
  status.timeLeft = c.timeLeft;
  status.timestamp = T0;
  EXPECT_EQ(StepEnergyClock(status, c.capacity, T0 + c.elapsed), c.expectGiven);
  EXPECT_EQ(status.energyLevel, c.expectEnergy);
  EXPECT_DOUBLE_EQ(status.timeLeft, c.expectTimeLeft);
  EXPECT_EQ(status.timestamp, T0 + c.elapsed) << "the step always brings the clock to now";
}

INSTANTIATE_TEST_SUITE_P(EnergyClock, EnergyClockSteps, ::testing::ValuesIn(CLOCK_STEPS), [](const auto& info) {
  std::string name = info.param.what;
  // GoogleTest accepts letters, digits and underscores in these names, and isalnum is undefined
  // for a negative char, hence the cast.
  for (char& ch : name) ch = std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
  return name;
});

TEST(EnergyClock, ASetBackClockLosesNothingAndRechargesFromTheNewNow) {
  CharacterStatus status{.energyLevel = 1, .timeLeft = 600, .timestamp = T0};
  StepEnergyClock(status, 4, T0 - 86400);
  // This call uses up 599 of the 600 seconds and moves the timestamp along, so the next call adds
  // one second and completes the wait.
  EXPECT_EQ(StepEnergyClock(status, 4, T0 - 86400 + 599), 0);
  EXPECT_EQ(StepEnergyClock(status, 4, T0 - 86400 + 600), 1);
  EXPECT_EQ(status.energyLevel, 2);
}

TEST(EnergyClock, NeverStoredTimestampCountsNoTime) {
  // A timestamp of 0 means none was stored; taken as a time it would make 63.9 billion seconds
  // pass and fill the bar.
  CharacterStatus status{.energyLevel = 1, .timeLeft = 500, .timestamp = 0};
  EXPECT_EQ(StepEnergyClock(status, 4, T0), 0);
  EXPECT_EQ(status.timeLeft, 500);
  EXPECT_EQ(status.timestamp, T0);
}

TEST(EnergyClock, SpendingFromFullStartsAFreshPeriodAndBelowKeepsTheClock) {
  // Full for ten hours since an old refill: the unit spent now comes back a whole period later, not at once.
  CharacterStatus full{.energyLevel = 4, .timeLeft = RECHARGE_SECONDS, .timestamp = T0 - 36000};
  ASSERT_TRUE(SpendEnergyUnit(full, 4, T0));
  EXPECT_EQ(full.energyLevel, 3);
  // With the old timestamp still in place, ten hours would be due and the unit would return here.
  EXPECT_EQ(StepEnergyClock(full, 4, T0 + 1), 0);
  EXPECT_EQ(StepEnergyClock(full, 4, T0 + RECHARGE_SECONDS), 1);

  CharacterStatus below{.energyLevel = 2, .timeLeft = 300, .timestamp = T0 - 100};
  // Spending below the capacity does not count the 100 seconds since the timestamp; they are left
  // for the next step.
  ASSERT_TRUE(SpendEnergyUnit(below, 4, T0));
  EXPECT_EQ(below.energyLevel, 1);
  EXPECT_EQ(below.timeLeft, 300);
  EXPECT_EQ(below.timestamp, T0 - 100);

  CharacterStatus empty{.energyLevel = 0, .timeLeft = 300, .timestamp = T0};
  EXPECT_FALSE(SpendEnergyUnit(empty, 4, T0));
  EXPECT_EQ(empty.energyLevel, 0);
  CharacterStatus aboveCapacity{.energyLevel = 9, .timeLeft = 900, .timestamp = T0};
  ASSERT_TRUE(SpendEnergyUnit(aboveCapacity, 4, T0));
  EXPECT_EQ(aboveCapacity.energyLevel, 3) << "what a reader sees (the capacity) minus one";
}

TEST(EnergyClock, ClockTextRoundTripsAndRefusesWhatIsNotAFiniteNumber) {
  for (double value : {0.0, 900.0, -1350.5, 63900000000.123, 1e-7})
    EXPECT_EQ(ParseClockText(ClockText(value)), value) << ClockText(value);
  EXPECT_EQ(ClockText(63900000000.125), "63900000000.125");
  EXPECT_EQ(ParseClockText("0"), 0.0);
  for (const char* bad : {"", "abc", "12abc", "nan", "NaN", "inf", "-inf", "1e999", "1,5", " 12"})
    EXPECT_FALSE(ParseClockText(bad)) << "'" << bad << "'";
}

}  // namespace
}  // namespace popfall
