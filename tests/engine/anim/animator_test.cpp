// Animator state machine: transitions, events, finishing, time modes, pose.
#include "engine/anim/animator.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/wait_for_state.h"
#include "engine/core/log.h"
#include "engine/engine.h"

namespace engine {
namespace {

// Steps real animators in fixed ticks of 0.1 s and checks the state, events, pose and log messages
// that come out. Each test builds a controller, hands it to Make, drives the animator through
// Play, parameters or handlers, and calls Frames to let the engine run before it looks at the
// result. The engine belongs to the fixture and lives for one test, so cases looped inside a test
// share its clock and its world.
constexpr float FRAME = 0.1f;

class AnimatorTest : public ::testing::Test {
 protected:
  // Each call creates a new "Panel" and points object at it. Earlier panels stay in the world
  // unless the test destroys them.
  Animator& Make(std::shared_ptr<AnimatorController> c) {
    object = engine.world().CreateObject("Panel");
    return *object->AddComponent<Animator>(std::move(c));
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.Tick(FRAME);
  }
  Engine engine;
  GameObject* object = nullptr;
};

// The panel machine: "Start" plays once, then rests; triggers and bools move it.
std::shared_ptr<AnimatorController> PanelController() {
  auto c = std::make_shared<AnimatorController>();
  c->AddState("Start", 0.5f);
  c->AddState("Idle", 1.0f, true);
  c->AddState("On", 0.3f);
  c->AddState("Off", 0.3f);
  c->AddState("Big", 1.0f);
  c->AddParameter("Show", AnimParamType::Trigger);
  c->AddParameter("Hidden", AnimParamType::Bool);
  c->AddParameter("Level", AnimParamType::Int);
  // Exit times are fractions of the state's length: 1.0 of 0.5 s is reached on the fifth frame.
  c->AddTransition("Start", "Idle").ExitTime(1.0f);
  c->AddTransition("Idle", "On").When("Show");
  c->AddTransition("Idle", "Off").When("Hidden");
  c->AddAnyStateTransition("Big").When("Level", AnimConditionMode::Greater, 2);
  return c;
}

TEST_F(AnimatorTest, TransitionsFollowParameters) {
  // act is a plain function pointer, so the lambdas in the table must capture nothing.
  struct Case {
    const char* name;
    void (*act)(Animator&);
    const char* expected;
  };
  const Case cases[] = {
      {"nothing set stays idle", [](Animator&) {}, "Idle"},
      {"trigger", [](Animator& a) { a.SetTrigger("Show"); }, "On"},
      {"bool", [](Animator& a) { a.SetBool("Hidden", true); }, "Off"},
      {"int at threshold is not greater", [](Animator& a) { a.SetInteger("Level", 2); }, "Idle"},
      {"int above threshold from any state", [](Animator& a) { a.SetInteger("Level", 3); }, "Big"},
      {"reset trigger", [](Animator& a) { a.SetTrigger("Show"); a.ResetTrigger("Show"); }, "Idle"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Animator& anim = Make(PanelController());
    EXPECT_TRUE(anim.IsInState("Start"));
    Frames(4);
    EXPECT_TRUE(anim.IsInState("Start")) << "exit time 1 is not reached after 0.4 of 0.5 s";
    Frames(1);
    ASSERT_TRUE(anim.IsInState("Idle"));
    // Parameters are set between ticks, and the single frame that follows must be enough to take
    // the transition.
    c.act(anim);
    Frames(1);
    EXPECT_EQ(anim.CurrentStateName(), c.expected);
  }
}

TEST_F(AnimatorTest, TriggerIsConsumedByTheTransitionItFires) {
  auto c = PanelController();
  // The way back makes a leftover trigger visible: On lasts 0.3 s, so Idle is entered again within
  // the frames below, and a Show still set could fire from there.
  c->AddTransition("On", "Idle").ExitTime(1.0f);
  Animator& anim = Make(c);
  // Jumps over the 0.5 s of Start, as Show only leads out of Idle.
  anim.Play("Idle");
  anim.SetTrigger("Show");
  Frames(1);
  EXPECT_TRUE(anim.IsInState("On"));
  EXPECT_FALSE(anim.GetBool("Show"));
  Frames(4);
  EXPECT_TRUE(anim.IsInState("Idle")) << "a consumed trigger must not fire On a second time";
}

TEST_F(AnimatorTest, LoopingExitTimeFiresAtTheCrossingOfEachPass) {
  auto c = std::make_shared<AnimatorController>();
  c->AddState("Loop", 1.0f, true);
  c->AddState("Next", 1.0f);
  c->AddParameter("Go", AnimParamType::Bool);
  // Needs both the crossing and Go. Go turns true at 0.7, after the crossing at 0.5, so the exit
  // waits for the next one at 1.5; a check for merely being past 0.5 would leave at 0.8.
  c->AddTransition("Loop", "Next").ExitTime(0.5f).When("Go");
  Animator& anim = Make(c);
  Frames(7);  // 0.7: past the crossing of the first pass
  anim.SetBool("Go", true);
  Frames(7);  // 1.4: still before the second pass's crossing
  EXPECT_TRUE(anim.IsInState("Loop"));
  Frames(1);  // 1.5
  EXPECT_TRUE(anim.IsInState("Next"));
}

TEST_F(AnimatorTest, EventsFireOnceAtTheirTime) {
  struct Case {
    bool loop;
    float eventTime;
    int frames;
    int expected;
    // Counted from the making of the animator. An event at 0.5 s lands on frame 5, and one at 0 on
    // frame 1, because entry is handled in the first tick.
    int firstFrame;
  };
  // Thirty frames are 3.0 s, so the looping event at 0.5 is crossed at 0.5, 1.5 and 2.5 s. The
  // last case stops at 2.5 s, after the starts at 0, 1.0 and 2.0 s.
  const Case cases[] = {
      {false, 0.5f, 30, 1, 5},  // once, at 0.5 s
      {false, 0.0f, 30, 1, 1},  // on entry
      {false, 1.0f, 30, 1, 10}, // at the very end
      {true, 0.5f, 30, 3, 5},   // once per pass
      {true, 0.0f, 25, 3, 1},   // entry, then the start of passes 2 and 3
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "loop " << c.loop << " at " << c.eventTime);
    auto ctrl = std::make_shared<AnimatorController>();
    ctrl->AddState("S", 1.0f, c.loop).Event(c.eventTime, "Hit");
    Animator& anim = Make(ctrl);
    int count = 0, first = -1;
    // The frame count runs on from case to case, so each case measures from its own start.
    const auto start = engine.time().frameCount;
    anim.OnEvent("Hit", [&] {
      if (count++ == 0) first = static_cast<int>(engine.time().frameCount - start);
    });
    anim.OnEvent("Other", [] { FAIL() << "an unrelated handler ran"; });
    Frames(c.frames);
    EXPECT_EQ(count, c.expected);
    EXPECT_EQ(first, c.firstFrame);
    // The handler refers to this case's count and first, so its animator is destroyed before they
    // go out of scope.
    engine.world().Destroy(object);
  }
}

TEST_F(AnimatorTest, FinishedReportsOnceForPlayedStatesAndNeverForLoops) {
  auto c = std::make_shared<AnimatorController>();
  c->AddState("Idle", 0.2f, true);
  c->AddState("Off", 0.3f);
  c->AddState("OffIdle", 0.0f).Event(1.0f, "DisablePanel");
  Animator& anim = Make(c);
  std::vector<std::string> finished;
  anim.OnStateFinished([&](std::string_view s) { finished.emplace_back(s); });
  anim.OnEvent("DisablePanel", [&] { object->SetActive(false); });
  // Ten frames make five passes of the 0.2 s loop, and none of them may count as finishing.
  Frames(10);
  EXPECT_TRUE(finished.empty());
  anim.Play("Off");
  // Runs well past the 0.3 s of Off, so a report repeated while the state rests at its end would
  // show as a second entry.
  Frames(10);
  EXPECT_EQ(finished, std::vector<std::string>{"Off"});
  // An instant state fires its end event on the frame it is played; a handler
  // that switches the object off ends the step there, before "finished".
  anim.Play("OffIdle");
  Frames(1);
  EXPECT_FALSE(object->activeSelf());
  EXPECT_EQ(finished, std::vector<std::string>{"Off"});
  object->SetActive(true);
  anim.Play("Off");
  Frames(1);
  EXPECT_EQ(finished, std::vector<std::string>{"Off"}) << "restarted, not finished yet";
}

TEST_F(AnimatorTest, HandlerPlayingAnotherStateStopsTheRestOfTheOldOne) {
  auto c = std::make_shared<AnimatorController>();
  c->AddState("On", 1.0f).Event(0.2f, "Jump").Event(0.25f, "Late");
  c->AddState("OnIdle", 1.0f).Event(0.0f, "Entered");
  Animator& anim = Make(c);
  std::vector<std::string> log;
  anim.OnEvent("Jump", [&] { log.push_back("Jump"); anim.Play("OnIdle"); });
  anim.OnEvent("Late", [&] { log.push_back("Late"); });
  anim.OnEvent("Entered", [&] { log.push_back("Entered"); });
  // One long tick passes both Jump at 0.2 s and Late at 0.25 s. With 0.1 s frames they would fall
  // in different ticks, and stopping midway through a tick would go untested.
  engine.Tick(0.3f);
  EXPECT_EQ(log, (std::vector<std::string>{"Jump", "Entered"}));
  EXPECT_TRUE(anim.IsInState("OnIdle"));
  // The 0.1 s left of the tick after Jump is not carried over: OnIdle stands at 0, although its
  // entry event has already run.
  EXPECT_FLOAT_EQ(anim.NormalizedTime(), 0.0f);
}

TEST_F(AnimatorTest, UnscaledAnimatorsRunWhilePaused) {
  auto c = std::make_shared<AnimatorController>();
  c->AddState("On", 0.5f);
  c->AddState("OnIdle", 1.0f);
  c->AddTransition("On", "OnIdle").ExitTime(1.0f);
  Animator& scaled = Make(c);
  // Shares the controller with the scaled animator, yet the two end in different states: the
  // current state and time belong to the animator, not to the controller.
  Animator& unscaled = *engine.world().CreateObject("Ui")->AddComponent<Animator>(c);
  unscaled.updateMode = AnimatorUpdateMode::Unscaled;
  engine.time().timeScale = 0;
  // Gives 0.6 s of unscaled time, enough to pass the 0.5 s exit of On, while the scaled animator
  // gets no time at all.
  Frames(6);
  EXPECT_TRUE(scaled.IsInState("On"));
  EXPECT_FLOAT_EQ(scaled.NormalizedTime(), 0.0f);
  EXPECT_TRUE(unscaled.IsInState("OnIdle"));
}

TEST_F(AnimatorTest, PoseAddsToWhatOtherCodeDoes) {
  auto c = std::make_shared<AnimatorController>();
  AnimState& bob = c->AddState("Bob", 1.0f);
  bob.clip.position.Key(0, {0, 0}).Key(1, {0, 10});
  // A factor of 0 is the hard case: once multiplied in, it cannot be divided out again to find the
  // rest scale.
  bob.clip.scale.Key(0, {0, 0}).Key(1, {1, 1});
  // Hold keeps the value of its key until the next one, so opacity is still 0 halfway and becomes
  // 1 only at the end.
  bob.clip.opacity.Key(0, 0, Ease::Hold).Key(1, 1);
  Animator& anim = Make(c);
  // The clip is laid over this rest pose, position added and scale multiplied: halfway, y is 0 + 5
  // and the x scale is 2 × 0.5 = 1.
  object->transform().localPosition = {5, 0};
  object->transform().localScale = {2, 2};
  Frames(5);
  EXPECT_NEAR(object->transform().localPosition.y, 5.0f, 1e-4f);
  EXPECT_NEAR(object->transform().localScale.x, 1.0f, 1e-4f);
  EXPECT_FLOAT_EQ(anim.properties().opacity, 0.0f);
  // The move must survive the next steps, giving x = 5 + 3 = 8. Writing back a position remembered
  // from the start would lose it.
  object->transform().localPosition.x += 3;  // another component moves it
  Frames(5);
  EXPECT_NEAR(object->transform().localPosition.x, 8.0f, 1e-4f);
  EXPECT_NEAR(object->transform().localPosition.y, 10.0f, 1e-4f);
  EXPECT_NEAR(object->transform().localScale.x, 2.0f, 1e-4f) << "scale through 0 must come back to rest";
  EXPECT_FLOAT_EQ(anim.properties().opacity, 1.0f);
}

TEST_F(AnimatorTest, UnknownNamesWarnOnceAndChangeNothing) {
  LogCapture capture;
  Animator& anim = Make(PanelController());
  anim.SetTrigger("Nope");
  anim.SetTrigger("Nope");
  anim.Play("Missing");
  EXPECT_TRUE(anim.IsInState("Start"));
  int warnings = 0;
  // Counts the records because a mere search could not tell one warning from two.
  for (const auto& r : capture.Records())
    if (r.message.find("'Nope'") != std::string::npos) warnings++;
  EXPECT_EQ(warnings, 1);
  EXPECT_TRUE(capture.Contains(LogLevel::Warning, "has no state 'Missing'"));
}

// Whatever the attachment order, a parameter set in LateUpdate is seen the same frame.
class LateSetter : public Component {
 public:
  // Stays null between AddComponent and the assignment in the test, hence the check in LateUpdate.
  Animator* target = nullptr;
  void LateUpdate() override {
    if (target) target->SetTrigger("Show");
  }
};

TEST_F(AnimatorTest, AnimatorsStepAfterEveryLateUpdate) {
  Animator& anim = Make(PanelController());
  anim.Play("Idle");
  object->AddComponent<LateSetter>()->target = &anim;
  // The trigger is set inside this tick. An animator stepped before LateUpdate would still be in
  // Idle at the end of it.
  Frames(1);
  EXPECT_TRUE(anim.IsInState("On"));
}

// Exists only to run a sequence. It sits on an object of its own, so the sequence outlives the
// panel it waits for.
class Waiter : public Component {};

TEST_F(AnimatorTest, WaitForStateResumesOnEntryOrWhenTheObjectIsGone) {
  for (bool destroy : {false, true}) {
    SCOPED_TRACE(destroy ? "destroyed" : "entered");
    Animator& anim = Make(PanelController());
    auto* waiter = engine.world().CreateObject("Waiter")->AddComponent<Waiter>();
    bool resumed = false;
    // The lambda takes parameters instead of capturing: the closure is a temporary that dies with
    // this statement, while the coroutine keeps its parameters until it ends.
    waiter->StartSequence([](Animator& a, bool& done) -> Sequence {
      co_await WaitForState(a, "On");
      done = true;
    }(anim, resumed));
    // In 0.8 s the machine goes from Start to Idle and rests there, so the wait has no reason to
    // end yet.
    Frames(8);
    EXPECT_FALSE(resumed);
    if (destroy) engine.world().Destroy(object);
    else anim.SetTrigger("Show");
    // The second frame leaves room for the sequence to resume a tick after the state is entered or
    // the object goes.
    Frames(2);
    EXPECT_TRUE(resumed);
  }
}

}  // namespace
}  // namespace engine
