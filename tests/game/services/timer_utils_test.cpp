// Countdown texts, progress between clock times and the Unix-time conversions.
#include <gtest/gtest.h>

#include "game/services/timer_utils.h"

namespace popfall {
namespace {

using std::chrono::seconds;

// Checks the countdown texts, the progress fraction and the Unix-time conversions against fixed
// inputs. The clock texts hold hours, minutes and seconds only, clamp negative spans to zero and
// drop fractions of a second: 59.99 minutes is 3599.4 s and reads 00:59:59.
TEST(TimerUtils, CountdownClockTexts) {
  struct Case {
    double minutes;
    const char* text;
  };
  const Case cases[] = {{0, "00:00:00"}, {-5, "00:00:00"}, {90, "01:30:00"}, {0.5, "00:00:30"},
                        {24 * 60 + 61, "01:01:00"},  // whole days dropped
                        {59.99, "00:59:59"}};
  for (const Case& c : cases) EXPECT_EQ(TimerUtils::FormatCountdownClock(c.minutes), c.text) << c.minutes;
}

TEST(TimerUtils, TimeDifferenceIsEmptyUnlessTheFinishIsLater) {
  const DateTime now = Extensions::ConvertFromUnixTimestamp(1'700'000'000);
  EXPECT_EQ(TimerUtils::GetTimeDifference(now, now), "00:00:00");
  EXPECT_EQ(TimerUtils::GetTimeDifference(now - seconds(5), now), "00:00:00");
  // 25 hours, 2 minutes and 3 seconds lose their whole day, as the countdown text does.
  EXPECT_EQ(TimerUtils::GetTimeDifference(now + seconds(25 * 3600 + 2 * 60 + 3), now), "01:02:03");
}

TEST(TimerUtils, ProgressOverAFullRangeInMinutes) {
  const DateTime now = Extensions::ConvertFromUnixTimestamp(1'000'000);
  // With 15 of 60 minutes left, 45 are done, which gives 0.75. The last argument turns the result
  // into the share that remains, 0.25.
  EXPECT_FLOAT_EQ(TimerUtils::GetProgress(now + seconds(15 * 60), now, 60, false), 0.75f);
  EXPECT_FLOAT_EQ(TimerUtils::GetProgress(now + seconds(15 * 60), now, 60, true), 0.25f);
  EXPECT_FLOAT_EQ(TimerUtils::GetProgress(now, now, 60, false), 1.0f);
}

TEST(TimerUtils, UnixConversionsRoundDownAndAgreeWithTheClock) {
  EXPECT_EQ(Extensions::ConvertToUnixTimestamp(Extensions::ConvertFromUnixTimestamp(1.9)), 1);
  // Rounding goes down, not towards zero: -0.5 becomes -1, where a plain integer cast would give
  // 0.
  EXPECT_EQ(Extensions::ConvertToUnixTimestamp(Extensions::ConvertFromUnixTimestamp(-0.5)), -1);
  EXPECT_EQ(Extensions::ConvertToUnixTimestamp(Extensions::ConvertFromUnixTimestamp(86400 * 365)), 86400 * 365);
  const std::int64_t now = TimerUtils::UnixSecondsNow();
  EXPECT_GT(now, 1'600'000'000);
  EXPECT_NEAR(static_cast<double>(now), static_cast<double>(std::time(nullptr)), 2);
}

}  // namespace
}  // namespace popfall
