// The gatling gun's burst clock: how many bullets, how far apart, and the reset.
#include "game/powers/gatling_burst.h"

#include <gtest/gtest.h>

#include <vector>

namespace popfall {
namespace {

struct BurstRun {
  std::vector<int> fireFrames;
  int overFrame = -1;
};

BurstRun RunBurst(GatlingBurst& burst, float dt, int limit) {
  BurstRun run;
  for (int frame = 0; frame < 2000 && run.overFrame < 0; ++frame) {
    switch (burst.Advance(dt, limit)) {
      case GatlingBurst::Step::Fire: run.fireFrames.push_back(frame); break;
      case GatlingBurst::Step::Over: run.overFrame = frame; break;
      case GatlingBurst::Step::Wait: break;
    }
  }
  return run;
}

// 15 bullets a burst, 30 with the trait; one every reload time at 60 fps, and
// never two in one long frame; the burst ends the call after its last bullet.
TEST(GatlingBurst, CountsAndSpacing) {
  struct Case {
    const char* name;
    bool bonus;
    float dt;
    int bullets, gap;
  } cases[] = {
      {"plain at 60 fps", false, 1 / 60.0f, 15, 6},
      {"with the trait", true, 1 / 60.0f, 30, 6},
      {"long frames", false, 0.25f, 15, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GatlingBurst burst;
    const BurstRun run = RunBurst(burst, c.dt, GatlingBurst::Limit(burst.maxBallsShot, c.bonus));
    ASSERT_EQ(static_cast<int>(run.fireFrames.size()), c.bullets);
    for (size_t i = 1; i < run.fireFrames.size(); ++i)
      EXPECT_NEAR(run.fireFrames[i] - run.fireFrames[i - 1], c.gap, 1) << "bullet " << i;
    EXPECT_EQ(run.overFrame, run.fireFrames.back() + 1);
    EXPECT_FALSE(burst.Started()) << "outside a burst no shot is counted";
    EXPECT_EQ(burst.reloadTimer, 0);
  }
}

// The gauge follows the plain burst: with the trait it is empty half way.
TEST(GatlingBurst, ProgressShowsEmptyAfterThePlainCount) {
  GatlingBurst burst;
  const int limit = GatlingBurst::Limit(burst.maxBallsShot, true);
  while (burst.ballsShot < 15) burst.Advance(1, limit);
  EXPECT_FLOAT_EQ(burst.Progress(), 1);
  EXPECT_TRUE(burst.Started());
  burst.Reset();
  EXPECT_FLOAT_EQ(burst.Progress(), 0);
}

}  // namespace
}  // namespace popfall
