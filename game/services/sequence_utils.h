// Timed sequences the screens and effects share: timer loops with progress
// 0 → 1, delays, and waits for a condition, a frame or an animation. Each
// returns a Sequence for the owning component to start (StartSequence), so it
// stops when that component is disabled or destroyed. Frame time is the
// scaled frame time unless the name says otherwise.
#pragma once

#include <functional>
#include <string>

#include "engine/seq/sequence.h"
#include "engine/time/time.h"

namespace engine {
class Animator;
class Engine;
}  // namespace engine

namespace popfall {

class SequenceUtils {
 public:
  using Progress = std::function<void(float)>;
  using Action = std::function<void()>;
  using Condition = std::function<bool()>;

  // Progress = elapsed ÷ time (1 − that when counting down); the last call passes 1 (0).
  static engine::Sequence TimerLoop(const engine::Time& clock, float time, Progress onRepeat, bool countDown = false);
  static engine::Sequence TimerLoop(const engine::Time& clock, float time, Progress onRepeat, Action onFinish,
                                    bool countDown);
  // `paused` must be given; `cancel` ends the loop without any call.
  static engine::Sequence PausableTimerLoop(const engine::Time& clock, float time, Progress onRepeat, Action onFinish,
                                            Condition paused, Condition cancel, bool countDown = false);
  static engine::Sequence PausableTimerLoop(const engine::Time& clock, float time, Progress onRepeat,
                                            Condition paused, Condition cancel, bool countDown = false);
  static engine::Sequence TimerLoopIgnoreTimescale(const engine::Time& clock, float time, Progress onRepeat,
                                                   bool countDown = false);
  static engine::Sequence TimerLoopIgnoreTimescale(const engine::Time& clock, float time, Progress onRepeat,
                                                   Action onFinish, bool countDown);
  static engine::Sequence TimerLoopWithCondition(const engine::Time& clock, float time, Condition endCondition,
                                                 Progress onRepeat, Action onFinish, bool countDown = false,
                                                 bool finalActionOnCondition = false);
  static engine::Sequence RepeatIntervalTilCondition(const engine::Time& clock, float interval,
                                                     Condition endCondition, Action onRepeat, Action onFinish,
                                                     bool callOnStart = false);
  static engine::Sequence RepeatTilCondition(const engine::Time& clock, Condition endCondition, Action onRepeat,
                                             Action onFinish, bool callOnStart, float maxTime);
  static engine::Sequence WaitForCondition(const engine::Time& clock, Condition endCondition, Action onFinish,
                                           float maxTime);
  static engine::Sequence WaitForConditionForDuration(const engine::Time& clock, Condition endCondition,
                                                      float duration, Action onFinish, float maxTime);
  // Ends on the (frames + 1)-th consecutive step on which the condition holds.
  static engine::Sequence WaitForConditionForFrames(const engine::Time& clock, Condition endCondition, int frames,
                                                    Action onFinish, float maxTime);
  static engine::Sequence Delay(const engine::Time& clock, float delay, Action onFinish);
  static engine::Sequence Delay(const engine::Time& clock, float delay, Action onFinish, Condition paused,
                                Condition skip);
  static engine::Sequence NextFrame(Action onNextFrame);
  // Runs the callback at the end of the current frame, after LateUpdate and
  // the animators (headless runs skip drawing, so drawing is not waited for).
  // Once queued the callback runs even if the starter is disabled meanwhile.
  static engine::Sequence EndOfFrame(engine::Engine& engine, Action onNextFrame);
  // Waits (with no limit) for the state when one is named, then for the rest
  // of the current state less one frame, then calls onFinish. The animator has
  // one layer; any other layer is logged and waited for as layer 0.
  static engine::Sequence WaitForAnimation(const engine::Time& clock, engine::Animator& anim, Action onFinish,
                                           std::string animationName = {}, int layer = 0);
};

}  // namespace popfall
