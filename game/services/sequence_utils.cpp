// The timed-sequence toolbox on the engine's coroutine sequences.
#include "game/services/sequence_utils.h"

#include <cmath>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/anim/animator_system.h"
#include "engine/anim/wait_for_state.h"
#include "engine/core/log.h"
#include "engine/engine.h"
#include "engine/scene/game_object.h"

namespace popfall {
namespace {

using engine::Sequence;

// Supplies coroutine sequences for timed progress, repeated calls, waits on conditions and delays.
// The timer loops without an end condition share one loop driven by a settings struct; the other
// sequences keep their own. Each advances when its owner resumes it after an awaited frame or
// wait, and reads the clock by reference, so the clock must outlive the sequence. Callbacks and
// conditions may be empty: an empty callback is skipped and an empty condition counts as false.
// End-of-frame actions go to a queue drained by a late-frame hook instead.
void Call(const SequenceUtils::Action& action) {
  if (action) action();
}

// Counting down mirrors the value: progress 0.25 is reported as 0.75, and the final 1.0 as 0.
void Report(const SequenceUtils::Progress& onRepeat, double progress, bool countDown) {
  if (onRepeat) onRepeat(static_cast<float>(countDown ? 1.0 - progress : progress));
}

// Filled with designated initialisers, which must follow declaration order, so moving a field
// means changing the calls below.
struct LoopSpec {
  float time = 0;
  SequenceUtils::Progress onRepeat = {};
  SequenceUtils::Action onFinish = {};
  bool finishWithCallback = false;  // onFinish instead of the final onRepeat
  bool countDown = false;
  SequenceUtils::Condition paused = {};
  SequenceUtils::Condition cancel = {};
  bool realTime = false;
};

// Takes the settings by value so that the callbacks live in the coroutine's frame across its
// waits.
Sequence RunLoop(const engine::Time& clock, LoopSpec loop) {
  const double realStart = clock.unscaledTime;
  double elapsed = 0;
  for (;;) {
    // Tested before the pause, so a paused loop can still be cancelled. Cancelling runs neither
    // onRepeat nor onFinish.
    if (loop.cancel && loop.cancel()) co_return;
    if (loop.paused && loop.paused()) {
      co_await engine::NextFrame();
      continue;
    }
    // Scaled time adds up frame by frame and skips paused frames; real time is measured from the
    // start, so it would include them. With a time of 1 and frames of 0.25, the scaled loop
    // reports 0.25, 0.5 and 0.75, then ends.
    elapsed = loop.realTime ? clock.unscaledTime - realStart : elapsed + clock.deltaTime;
    if (elapsed >= loop.time) {
      // With onFinish in use there is no closing report of 1.0, so the callback must set the end
      // state itself.
      if (loop.finishWithCallback)
        Call(loop.onFinish);
      else
        Report(loop.onRepeat, 1.0, loop.countDown);
      co_return;
    }
    // A time of 0 has already ended above, so this never divides by it.
    Report(loop.onRepeat, elapsed / loop.time, loop.countDown);
    co_await engine::NextFrame();
  }
}

// Runs queued end-of-frame callbacks once the frame's updates and animators are done.
class EndOfFrameQueue {
 public:
  explicit EndOfFrameQueue(engine::Engine& engine) {
    // Late-frame hooks run in the order they were added: the animators' must
    // come first, even when the game asks for an end of frame before any animator exists.
    engine::AnimatorSystem::Of(engine);
    engine.OnLateFrame([this](engine::Engine&) {
      std::vector<SequenceUtils::Action> due;
      // Swapping first means an action pushed by a running callback waits for the next drain and
      // cannot disturb this iteration.
      due.swap(queue_);
      for (auto& action : due) Call(action);
    });
  }
  void Push(SequenceUtils::Action action) { queue_.push_back(std::move(action)); }

 private:
  std::vector<SequenceUtils::Action> queue_;
};

}  // namespace

Sequence SequenceUtils::TimerLoop(const engine::Time& clock, float time, Progress onRepeat, bool countDown) {
  return RunLoop(clock, {.time = time, .onRepeat = std::move(onRepeat), .countDown = countDown});
}

Sequence SequenceUtils::TimerLoop(const engine::Time& clock, float time, Progress onRepeat, Action onFinish,
                                  bool countDown) {
  return RunLoop(clock, {.time = time, .onRepeat = std::move(onRepeat), .onFinish = std::move(onFinish),
                         .finishWithCallback = true, .countDown = countDown});
}

Sequence SequenceUtils::PausableTimerLoop(const engine::Time& clock, float time, Progress onRepeat, Action onFinish,
                                          Condition paused, Condition cancel, bool countDown) {
  return RunLoop(clock, {.time = time, .onRepeat = std::move(onRepeat), .onFinish = std::move(onFinish),
                         .finishWithCallback = true, .countDown = countDown, .paused = std::move(paused),
                         .cancel = std::move(cancel)});
}

Sequence SequenceUtils::PausableTimerLoop(const engine::Time& clock, float time, Progress onRepeat, Condition paused,
                                          Condition cancel, bool countDown) {
  return RunLoop(clock, {.time = time, .onRepeat = std::move(onRepeat), .countDown = countDown,
                         .paused = std::move(paused), .cancel = std::move(cancel)});
}

Sequence SequenceUtils::TimerLoopIgnoreTimescale(const engine::Time& clock, float time, Progress onRepeat,
                                                 bool countDown) {
  return RunLoop(clock, {.time = time, .onRepeat = std::move(onRepeat), .countDown = countDown, .realTime = true});
}

Sequence SequenceUtils::TimerLoopIgnoreTimescale(const engine::Time& clock, float time, Progress onRepeat,
                                                 Action onFinish, bool countDown) {
  return RunLoop(clock, {.time = time, .onRepeat = std::move(onRepeat), .onFinish = std::move(onFinish),
                         .finishWithCallback = true, .countDown = countDown, .realTime = true});
}

// Unlike TimerLoop with onFinish, running out of time here sends both the closing report and
// onFinish. An end condition met earlier sends them only when finalActionOnCondition is set;
// otherwise the sequence ends silently.
Sequence SequenceUtils::TimerLoopWithCondition(const engine::Time& clock, float time, Condition endCondition,
                                               Progress onRepeat, Action onFinish, bool countDown,
                                               bool finalActionOnCondition) {
  double elapsed = 0;
  for (;;) {
    if (endCondition && endCondition()) {
      if (finalActionOnCondition) {
        Report(onRepeat, 1.0, countDown);
        Call(onFinish);
      }
      co_return;
    }
    elapsed += clock.deltaTime;
    if (elapsed >= time) {
      Report(onRepeat, 1.0, countDown);
      Call(onFinish);
      co_return;
    }
    Report(onRepeat, elapsed / time, countDown);
    co_await engine::NextFrame();
  }
}

Sequence SequenceUtils::RepeatIntervalTilCondition(const engine::Time& clock, float interval, Condition endCondition,
                                                   Action onRepeat, Action onFinish, bool callOnStart) {
  if (callOnStart) Call(onRepeat);
  double countdown = interval;
  for (;;) {
    co_await engine::NextFrame();
    countdown -= clock.deltaTime;
    // Checked before the interval, so onRepeat does not run in the frame that ends the sequence.
    if (endCondition && endCondition()) {
      Call(onFinish);
      co_return;
    }
    if (countdown <= 0) {
      Call(onRepeat);
      // Adding rather than resetting carries the overshoot over: with an interval of 0.5 and
      // frames of 0.3, the countdown fires at -0.1 and restarts at 0.4. A long frame still fires
      // once, and the remainder follows on later frames.
      countdown += interval;
    }
  }
}

Sequence SequenceUtils::RepeatTilCondition(const engine::Time& clock, Condition endCondition, Action onRepeat,
                                           Action onFinish, bool callOnStart, float maxTime) {
  const double start = clock.time;
  if (callOnStart) Call(onRepeat);
  for (;;) {
    co_await engine::NextFrame();
    // The time limit ends the sequence just as the condition does, and onFinish cannot tell which
    // it was.
    if ((endCondition && endCondition()) || clock.time - start >= maxTime) {
      Call(onFinish);
      co_return;
    }
    Call(onRepeat);
  }
}

Sequence SequenceUtils::WaitForCondition(const engine::Time& clock, Condition endCondition, Action onFinish,
                                         float maxTime) {
  const double start = clock.time;
  for (;;) {
    // Waits first, so even a condition that is already true finishes one frame later at the
    // earliest.
    co_await engine::NextFrame();
    if ((endCondition && endCondition()) || clock.time - start >= maxTime) {
      Call(onFinish);
      co_return;
    }
  }
}

Sequence SequenceUtils::WaitForConditionForDuration(const engine::Time& clock, Condition endCondition, float duration,
                                                    Action onFinish, float maxTime) {
  const double start = clock.time;
  double heldSince = -1;
  for (;;) {
    if (endCondition && endCondition()) {
      // Any negative value means not held; the start of the hold is kept until the condition
      // fails.
      if (heldSince < 0) heldSince = clock.time;
      if (clock.time - heldSince >= duration) break;
    } else {
      heldSince = -1;
      // The limit applies only while the condition is false, so a hold in progress may outlast it.
      // With a duration of 1 and a limit of 5, a hold begun at 4.8 can finish at about 5.8.
      if (clock.time - start >= maxTime) break;
    }
    co_await engine::NextFrame();
  }
  Call(onFinish);
}

Sequence SequenceUtils::WaitForConditionForFrames(const engine::Time& clock, Condition endCondition, int frames,
                                                  Action onFinish, float maxTime) {
  const double start = clock.time;
  int held = 0;
  for (;;) {
    if (endCondition && endCondition()) {
      // The first true test only marks the start, hence the extra one: frames = 2 needs three true
      // tests in a row.
      if (++held >= frames + 1) break;
    } else {
      held = 0;
      if (clock.time - start >= maxTime) break;
    }
    co_await engine::NextFrame();
  }
  Call(onFinish);
}

Sequence SequenceUtils::Delay(const engine::Time&, float delay, Action onFinish) {
  co_await engine::WaitSeconds(delay);
  Call(onFinish);
}

Sequence SequenceUtils::Delay(const engine::Time& clock, float delay, Action onFinish, Condition paused,
                              Condition skip) {
  double left = delay;
  for (;;) {
    // A pause stops the countdown but not the skip test below. Because the finish needs less than
    // 0, a delay of 0.5 with frames of 0.25 ends on the third pass, at -0.25.
    if (!(paused && paused())) left -= clock.deltaTime;
    if (left < 0 || (skip && skip())) {
      Call(onFinish);
      co_return;
    }
    co_await engine::NextFrame();
  }
}

Sequence SequenceUtils::NextFrame(Action onNextFrame) {
  co_await engine::NextFrame();
  Call(onNextFrame);
}

Sequence SequenceUtils::EndOfFrame(engine::Engine& engine, Action onNextFrame) {
  // The sequence itself ends at once, so awaiting it does not wait for the action.
  engine.Service<EndOfFrameQueue>().Push(std::move(onNextFrame));
  co_return;
}

Sequence SequenceUtils::WaitForAnimation(const engine::Time& clock, engine::Animator& anim, Action onFinish,
                                         std::string animationName, int layer) {
  if (layer != 0) engine::Log::Warning("WaitForAnimation: layer " + std::to_string(layer) + " asked; using layer 0");
  engine::World& world = anim.world();
  // Taken before the wait, because anim may no longer exist afterwards and must not be touched
  // until the handle has been looked up.
  const engine::ObjectHandle handle = anim.gameObject().handle();
  if (!animationName.empty()) {
    co_await engine::WaitForState(anim, animationName);
    if (!world.Get(handle)) co_return;  // the animation's object is gone
  }
  double rest = 0;
  if (const engine::AnimatorController* controller = anim.controller()) {
    if (const engine::AnimState* state = controller->FindState(anim.CurrentStateName())) {
      const double length = state->speed > 0 ? state->duration / state->speed : state->duration;
      const double normalized = anim.NormalizedTime();
      // Only the fraction of the current pass counts. A duration of 2 at speed 2 lasts 1 second,
      // so a normalized time of 3.25 leaves 0.75, less the current frame's delta.
      rest = length * (1.0 - (normalized - std::floor(normalized))) - clock.deltaTime;
    }
  }
  engine::Sequence delay = Delay(clock, static_cast<float>(rest), std::move(onFinish));
  co_await delay;
}

}  // namespace popfall
