// Coroutine sequences: scaled and real waits, nesting, stopping with the owner.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/engine.h"

namespace engine {
namespace {

// Ticks an engine in steps of 1/60 s and checks on which frame a coroutine sequence owned by a
// component advances, ends or is stopped. The sequence bodies report through references to locals
// of the test, so a body must not be resumed once those locals are gone. A test starts bodies on
// host, runs some frames and compares the log or counter with the expected steps.
constexpr float FRAME = 1.0f / 60;

class Host : public Component {};

struct Fixture : ::testing::Test {
  Engine e;
  // Needs e to be built first, which the member order ensures.
  Host* host = e.world().CreateObject("host")->AddComponent<Host>();
  void Frames(int n) {
    for (int i = 0; i < n; ++i) e.Tick(FRAME);
  }
};

// Has no end of its own: it runs until it is stopped or its owner goes. With a wait of 0 it counts
// one per frame.
Sequence Counter(int& value, double wait, bool real) {
  for (;;) {
    if (real)
      co_await WaitRealSeconds(wait);
    else
      co_await WaitSeconds(wait);
    ++value;
  }
}

TEST_F(Fixture, ScaledWaitFollowsTimeScaleAndRealWaitIgnoresIt) {
  struct Case {
    float timeScale;
    bool real;
    int expected;  // ticks of a 0.1 s wait over 60 frames
  };
  // 60 frames are 1 s and a 0.1 s wait is six frames, hence 10. At scale 0.1 the whole run is 0.1
  // s of scaled time, hence 1.
  for (Case c : {Case{1.0f, false, 10}, Case{0.1f, false, 1}, Case{0.0f, false, 0}, Case{0.0f, true, 10}}) {
    int value = 0;
    e.time().timeScale = c.timeScale;
    SequenceId id = host->StartSequence(Counter(value, 0.1, c.real));
    Frames(60);
    EXPECT_EQ(value, c.expected) << "scale " << c.timeScale << (c.real ? " real" : " scaled");
    // The next case ticks the same engine, and value is gone by then, so the counter must stop
    // here.
    host->StopSequence(id);
  }
}

Sequence Steps(std::vector<std::string>& log, bool& gate) {
  log.push_back("start");
  co_await NextFrame();
  log.push_back("next");
  co_await WaitUntil([&] { return gate; });
  log.push_back("gate");
}

TEST_F(Fixture, RunsToFirstWaitAtOnceThenOncePerFrame) {
  std::vector<std::string> log;
  bool gate = false;
  SequenceId id = host->StartSequence(Steps(log, gate));
  EXPECT_EQ(log, std::vector<std::string>{"start"});
  Frames(1);
  EXPECT_EQ(log.back(), "next");
  Frames(3);
  EXPECT_EQ(log.size(), 2u);
  gate = true;
  Frames(1);
  EXPECT_EQ(log.back(), "gate");
  EXPECT_FALSE(e.world().sequences().IsRunning(id));
}

Sequence Child(std::vector<std::string>& log, double wait) {
  log.push_back("child begins");
  co_await WaitSeconds(wait);
  log.push_back("child ends");
}

Sequence Parent(std::vector<std::string>& log) {
  log.push_back("parent begins");
  co_await Child(log, 0.05);
  log.push_back("after first");
  co_await Child(log, 0);  // a zero wait still yields one frame
  log.push_back("parent ends");
}

TEST_F(Fixture, NestedSequencesRunInsideTheirParent) {
  std::vector<std::string> log;
  host->StartSequence(Parent(log));
  EXPECT_EQ(log.back(), "child begins");
  Frames(2);
  EXPECT_EQ(log.size(), 2u) << "0.05 s is three frames";
  // The third frame ends the first child, resumes the parent and starts the second child, so the
  // log grows from two entries to five.
  Frames(1);
  EXPECT_EQ(log.back(), "child begins");
  Frames(1);
  std::vector<std::string> expected = {"parent begins", "child begins", "child ends", "after first",
                                       "child begins", "child ends", "parent ends"};
  EXPECT_EQ(log, expected);
}

TEST_F(Fixture, StopsWhenTheOwnerIsDisabledOrDestroyed) {
  int a = 0, b = 0;
  host->StartSequence(Counter(a, 0, false));
  Frames(3);
  EXPECT_EQ(a, 3);
  host->SetEnabled(false);
  Frames(3);
  EXPECT_EQ(a, 3);
  host->SetEnabled(true);
  host->StartSequence(Counter(b, 0, false));
  e.world().Destroy(&host->gameObject());
  Frames(3);
  // The counter may take one last step after Destroy; a second would mean it outlived its owner.
  EXPECT_LE(b, 1);
  EXPECT_EQ(e.world().sequences().RunningCount(), 0u);
}

// Takes self by reference because the id is known only once StartSequence has returned; the first
// wait delays the read until then. Stop returns into the body, which runs on to the next wait and
// is not resumed, so after stays 0.
Sequence StopsItself(SequenceRunner& runner, SequenceId& self, int& after) {
  co_await NextFrame();
  runner.Stop(self);
  co_await NextFrame();
  ++after;
}

Sequence Throws() {
  co_await NextFrame();
  throw std::runtime_error("broken data in row 3");
}

TEST_F(Fixture, SelfStopAndEscapedErrorsEndOnlyThatSequence) {
  int after = 0, other = 0;
  SequenceId self;
  self = host->StartSequence(StopsItself(e.world().sequences(), self, after));
  host->StartSequence(Counter(other, 0, false));
  LogCapture log;
  host->StartSequence(Throws(), "thrower");
  Frames(4);
  EXPECT_EQ(after, 0);
  EXPECT_EQ(other, 4);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "thrower"));
  EXPECT_TRUE(log.Contains("row 3"));
}

// A wait condition is game code too: it may stop its own sequence or others
// (a panel closing, a round ending) while the runner is between resumes.
Sequence StoppedByItsCondition(Host& host, int& after) {
  co_await WaitUntil([&host] {
    host.StopAllSequences();
    return true;
  });
  ++after;
}

TEST_F(Fixture, AWaitConditionMayStopSequences) {
  int after = 0, other = 0;
  host->StartSequence(Counter(other, 0, false));
  host->StartSequence(StoppedByItsCondition(*host, after));
  host->StartSequence(Counter(other, 0, false));
  Frames(3);
  EXPECT_EQ(after, 0) << "a stopped sequence never resumes";
  EXPECT_EQ(other, 1) << "the first counter stepped before the condition stopped both";
  EXPECT_EQ(e.world().sequences().RunningCount(), 0u);
}

}  // namespace
}  // namespace engine
