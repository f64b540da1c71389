// Real-time passes into whole logic frames: vsync jitter, slow and fast displays, stalls, bad clocks.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "engine/time/logic_pacer.h"

namespace engine {
namespace {

constexpr double FRAME = LOGIC_FRAME_SECONDS;

struct PacingCase {
  const char* name;
  std::vector<double> passes;  // real seconds between passes, repeated in order
  int repeats;
  std::vector<int> expectedDue;  // per pass; empty: only the total is checked
  int expectedTotal;
};

class LogicPacing : public ::testing::TestWithParam<PacingCase> {};

TEST_P(LogicPacing, TurnsRealTimeIntoWholeFrames) {
  const PacingCase& c = GetParam();
  LogicPacer pacer;
  std::vector<int> due;
  int total = 0;
  for (int r = 0; r < c.repeats; ++r) {
    for (double seconds : c.passes) {
      due.push_back(pacer.Advance(seconds));
      total += due.back();
    }
  }
  if (!c.expectedDue.empty()) {
    EXPECT_EQ(due, c.expectedDue);
  }
  EXPECT_EQ(total, c.expectedTotal);
}

INSTANTIATE_TEST_SUITE_P(
    Passes, LogicPacing,
    ::testing::Values(
        // A 60 Hz display that wakes up to a millisecond early or late still runs one frame per pass.
        PacingCase{"VsyncJitter", {FRAME - 0.001, FRAME + 0.001, FRAME - 0.0008, FRAME + 0.0009}, 1, {1, 1, 1, 1}, 4},
        // The 30 fps power-saving rate runs two frames per drawn frame.
        PacingCase{"ThirtyFps", {2 * FRAME}, 5, {2, 2, 2, 2, 2}, 10},
        // A display faster than 60 Hz runs a frame on some passes only, and no more in all than time allows.
        PacingCase{"FastDisplay", {1.0 / 144}, 144, {}, 60},
        // A long stall runs a bounded catch-up and drops the rest.
        PacingCase{"Stall", {5.0, FRAME}, 1, {LogicPacer::MAX_FRAMES_PER_PASS, 1}, LogicPacer::MAX_FRAMES_PER_PASS + 1},
        // A clock that goes backwards or reads nonsense adds nothing.
        PacingCase{"BadClock", {-1.0, std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(), FRAME},
                   1, {0, 0, 0, 1}, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LogicPacer, WaitsForTheNextFrameAfterAnEarlyPass) {
  LogicPacer pacer;
  EXPECT_EQ(pacer.Advance(FRAME * 0.25), 0);
  const double wait = pacer.SecondsToNextFrame();
  EXPECT_GT(wait, FRAME * 0.5);
  EXPECT_LT(wait, FRAME * 0.75);
  EXPECT_EQ(pacer.Advance(wait), 1);
  // That frame ran a little early, on the snap: the next is a whole frame later, not sooner.
  EXPECT_NEAR(pacer.SecondsToNextFrame(), FRAME, 1e-9);
}

}  // namespace
}  // namespace engine
