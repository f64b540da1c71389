// Timed sequences: progress of the timer loops, pauses and time scale, the
// condition waits, delays, and stopping with the owner.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/engine.h"
#include "engine/scene/game_object.h"
#include "game/services/sequence_utils.h"

namespace popfall {
namespace {

// Starts timed sequences on a Host component and moves the engine on in quarter-second ticks,
// recording what the callbacks report. StartSequence runs a sequence's first step at once, so a
// callback may fire before the first Frames call, and the expected counts include that start step.
// The callbacks write to locals of the test through references, so a sequence must have ended, or
// be stopped, before those locals go away. The last tests check where in a frame an end-of-frame
// callback runs.
constexpr float FRAME = 0.25f;  // a coarse frame keeps the expected values exact

class Host : public engine::Component {
 public:
  void LateUpdate() override { ++lateUpdates; }
  int lateUpdates = 0;
};

struct SequenceUtilsTest : ::testing::Test {
  engine::Engine e;
  // Members are initialised in the order they are declared, so the engine has to stay above host
  // and clock, which are both taken from it.
  Host* host = e.world().CreateObject("host")->AddComponent<Host>();
  const engine::Time& clock = e.time();
  SequenceUtilsTest() { e.Tick(FRAME); }  // the clock now has a frame time
  void Frames(int n) {
    for (int i = 0; i < n; ++i) e.Tick(FRAME);
  }
};

TEST_F(SequenceUtilsTest, TimerLoopReportsProgressEachFrameAndEndsOnTheFinalValue) {
  struct Case {
    bool countDown;
    std::vector<float> expected;
  };
  // Two seconds in steps of 0.25 s make eight reports, 0.125 apart. The first comes from the start
  // step and the other seven from frames; counting down gives one minus the same values.
  const Case cases[] = {{false, {0.125f, 0.25f, 0.375f, 0.5f, 0.625f, 0.75f, 0.875f, 1.0f}},
                        {true, {0.875f, 0.75f, 0.625f, 0.5f, 0.375f, 0.25f, 0.125f, 0.0f}}};
  for (const Case& c : cases) {
    std::vector<float> seen;
    host->StartSequence(SequenceUtils::TimerLoop(clock, 2, [&](float p) { seen.push_back(p); }, c.countDown));
    // Seven frames would reach the end. The five beyond that show that nothing is reported after
    // the final value.
    Frames(12);
    EXPECT_EQ(seen, c.expected) << "countDown " << c.countDown;
  }
}

TEST_F(SequenceUtilsTest, OnFinishReplacesTheFinalCallAndTimeScaleZeroHoldsScaledLoops) {
  std::vector<float> scaled, real;
  int finished = 0;
  host->StartSequence(SequenceUtils::TimerLoop(clock, 1, [&](float p) { scaled.push_back(p); }, [&] { ++finished; }, false));
  // This loop runs on unscaled time, so it reaches 1 during the six frames in which the scaled
  // loop stands still.
  host->StartSequence(SequenceUtils::TimerLoopIgnoreTimescale(clock, 1, [&](float p) { real.push_back(p); }, false));
  e.time().timeScale = 0;
  Frames(6);
  // One report from the start step and one from each of the six frames: a loop held by a time
  // scale of zero still reports, it just does not move.
  ASSERT_EQ(scaled.size(), 7u);
  EXPECT_EQ(scaled.back(), 0.25f);   // still the start step's frame: no scaled time passed
  EXPECT_EQ(real.back(), 1.0f);
  e.time().timeScale = 1;
  Frames(6);
  EXPECT_EQ(finished, 1);
  // The finish callback takes the place of the final progress call, so this overload never reports
  // 1.
  EXPECT_LT(scaled.back(), 1.0f);
}

TEST_F(SequenceUtilsTest, PausableLoopHoldsWhilePausedAndCancelEndsSilently) {
  bool paused = true, cancel = false;
  std::vector<float> seen;
  int finished = 0;
  // The loop starts out paused, so even its start step reports nothing, unlike a loop held by the
  // time scale.
  host->StartSequence(SequenceUtils::PausableTimerLoop(
      clock, 1, [&](float p) { seen.push_back(p); }, [&] { ++finished; }, [&] { return paused; },
      [&] { return cancel; }));
  Frames(5);
  EXPECT_TRUE(seen.empty());
  paused = false;
  Frames(1);
  // The five paused frames were not counted: the first running frame reports 0.25 s of 1 s.
  EXPECT_EQ(seen, std::vector<float>{0.25f});
  cancel = true;
  Frames(10);
  // Cancelling ends the loop with neither a last progress value nor the finish callback.
  EXPECT_EQ(seen.size(), 1u);
  EXPECT_EQ(finished, 0);
}

TEST_F(SequenceUtilsTest, WaitForConditionForFramesNeedsThatManyConsecutiveSteps) {
  struct Case {
    int frames;
    std::vector<bool> condition;  // by step, the first being the start
    int endsOnStep;               // -1: not ended within the steps
  };
  // A count of n takes n + 1 true steps in a row, the first of which only starts the count. With n
  // = 2 the false at step 2 throws away steps 0 and 1, then steps 3, 4 and 5 are true and the wait
  // ends on 5. With n = 0 the first true step ends it.
  const Case cases[] = {
      {0, {true}, 0},
      {0, {false, false, true}, 2},
      {1, {true, false, true, true}, 3},
      {2, {true, true, false, true, true, true}, 5},
  };
  for (const Case& c : cases) {
    std::size_t step = 0;
    int endedOn = -1;
    // The start step runs inside this call and reads step 0. The limit of 1000 is far beyond the
    // few frames run here, so only the condition can end the wait.
    host->StartSequence(SequenceUtils::WaitForConditionForFrames(
        clock, [&] { return step < c.condition.size() && c.condition[step]; }, c.frames,
        [&] { endedOn = static_cast<int>(step); }, 1000));
    // step is advanced before the frame that reads it, so endedOn records the index of the
    // condition value that ended the wait.
    for (step = 1; step < c.condition.size() && endedOn < 0; ++step) Frames(1);
    EXPECT_EQ(endedOn, c.endsOnStep) << "frames " << c.frames;
    // The callbacks refer to step and endedOn of this pass, so a wait that is still running must
    // not outlive it.
    host->StopAllSequences();
  }
}

TEST_F(SequenceUtilsTest, WaitsGiveUpAfterMaxTime) {
  int finished = 0;
  // The condition never holds, so only the limit of 1 s can end either wait. Giving up calls the
  // same finish callback as success does.
  host->StartSequence(SequenceUtils::WaitForCondition(clock, [] { return false; }, [&] { ++finished; }, 1));
  host->StartSequence(SequenceUtils::WaitForConditionForDuration(clock, [] { return false; }, 5, [&] { ++finished; }, 1));
  Frames(3);
  EXPECT_EQ(finished, 0);
  Frames(2);
  EXPECT_EQ(finished, 2);
}

TEST_F(SequenceUtilsTest, DelayCountsOnlyUnpausedStepsAndSkipEndsAtOnce) {
  int skipped = 0, delayed = 0;
  host->StartSequence(SequenceUtils::Delay(clock, 1, [&] { ++skipped; }, nullptr, [] { return true; }));
  // A skip that is already true finishes the delay inside StartSequence, before any frame has run.
  EXPECT_EQ(skipped, 1);
  bool paused = true;
  host->StartSequence(SequenceUtils::Delay(clock, 0.6f, [&] { ++delayed; }, [&] { return paused; }, nullptr));
  // Eight paused frames are 2 s, far more than the 0.6 s delay, and none of it counts.
  Frames(8);
  EXPECT_EQ(delayed, 0);
  paused = false;
  // Two running frames count 0.5 s, still short of 0.6 s.
  Frames(2);
  EXPECT_EQ(delayed, 0);
  Frames(1);  // 0.75 s counted: below zero now
  EXPECT_EQ(delayed, 1);
}

TEST_F(SequenceUtilsTest, RepeatIntervalCallsOncePerIntervalUntilTheCondition) {
  int repeats = 0, finished = 0;
  bool done = false;
  host->StartSequence(SequenceUtils::RepeatIntervalTilCondition(clock, 0.5f, [&] { return done; }, [&] { ++repeats; },
                                                                [&] { ++finished; }, true));
  // The last argument asks for a repeat right at the start, before the first interval has passed.
  EXPECT_EQ(repeats, 1);
  Frames(4);  // 1 s: two more intervals
  EXPECT_EQ(repeats, 3);
  done = true;
  Frames(1);
  EXPECT_EQ(finished, 1);
  // The step that sees the condition hold goes to the finish without one more repeat.
  EXPECT_EQ(repeats, 3);
}

// Every callback is optional, as Call() treats them everywhere else: a missing
// repeat action still leads to the finish.
TEST_F(SequenceUtilsTest, RepeatsWithoutARepeatActionStillFinish) {
  int finished = 0;
  bool done = false;
  auto until = [&] { return done; };
  host->StartSequence(SequenceUtils::RepeatIntervalTilCondition(clock, 0.5f, until, nullptr, [&] { ++finished; }, true));
  host->StartSequence(SequenceUtils::RepeatTilCondition(clock, until, nullptr, [&] { ++finished; }, true, 10));
  // The condition was false at the start, so both sequences have already passed the point where
  // the missing action would be called.
  done = true;
  Frames(1);
  EXPECT_EQ(finished, 2);
}

TEST_F(SequenceUtilsTest, DisablingTheOwnerStopsEveryCallback) {
  int calls = 0;
  host->StartSequence(SequenceUtils::TimerLoop(clock, 1, [&](float) { ++calls; }, [&] { ++calls; }, false));
  host->StartSequence(SequenceUtils::NextFrame([&] { ++calls; }));
  // The timer loop has already reported once from its start step, so the count to hold is taken
  // here and not assumed to be zero.
  const int atStart = calls;
  host->SetEnabled(false);
  Frames(10);
  EXPECT_EQ(calls, atStart);
}

TEST_F(SequenceUtilsTest, EndOfFrameRunsAfterThisFramesLateUpdate) {
  int lateUpdatesSeen = -1;
  struct Starter : engine::Component {
    std::function<void()> onUpdate;
    void Update() override {
      // The exchange empties onUpdate before calling it, so the sequence is started in one frame
      // only, from the middle of that frame's updates.
      if (onUpdate) std::exchange(onUpdate, nullptr)();
    }
  };
  auto* starter = e.world().CreateObject("starter")->AddComponent<Starter>();
  const int before = host->lateUpdates;
  starter->onUpdate = [&] {
    starter->StartSequence(SequenceUtils::EndOfFrame(e, [&] { lateUpdatesSeen = host->lateUpdates; }));
  };
  Frames(1);
  // One more than before means the callback ran after the late update of the very frame that
  // started it, not at the end of an earlier step or a later frame.
  EXPECT_EQ(lateUpdatesSeen, before + 1);
}

// The header promises "after the animators" whichever of the two the game used first.
TEST_F(SequenceUtilsTest, EndOfFrameRunsAfterThisFramesAnimatorsEvenWhenUsedFirst) {
  std::vector<float> seen;
  host->StartSequence(SequenceUtils::EndOfFrame(e, [] {}));  // the queue exists before any animator
  auto controller = std::make_shared<engine::AnimatorController>();
  controller->AddState("Idle", 4);  // a quarter-second frame moves it by 1/16
  auto* anim = e.world().CreateObject("anim")->AddComponent<engine::Animator>(controller);
  Frames(1);
  // Started between two frames, so the callback waits for the end of the next one; the animator's
  // time read below is still the value before that frame.
  host->StartSequence(SequenceUtils::EndOfFrame(e, [&] { seen.push_back(anim->NormalizedTime()); }));
  const float before = anim->NormalizedTime();
  Frames(1);
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_FLOAT_EQ(seen[0], before + 1.0f / 16) << "the callback saw this frame's animator step";
}

}  // namespace
}  // namespace popfall
