// Animator stepping: time, events, transitions, then the pose.
#include "engine/anim/animator.h"

#include "engine/core/int_math.h"

#include <cmath>

#include "engine/anim/animator_system.h"
#include "engine/core/log.h"
#include "engine/engine.h"
#include "engine/scene/game_object.h"

namespace engine {

Animator::Animator(AnimatorControllerPtr controller) { SetController(std::move(controller)); }

// Restarts the animator on another controller, or on none when null. Event and finish handlers are
// kept, and so is the record of the pose already applied, so the next pose replaces the old
// offsets instead of adding to them.
void Animator::SetController(AnimatorControllerPtr controller) {
  controller_ = std::move(controller);
  params_.clear();
  warnedParams_.clear();
  current_ = -1;
  // Tells a dispatch in progress that its state is gone, so Step stops using it.
  serial_++;
  if (!controller_) return;
  // params_ runs parallel to the controller's parameter list: an index found by ParamIndex is
  // valid in both.
  for (const auto& p : controller_->parameters) params_.push_back(p.defaultValue);
  Validate();
  if (controller_->states.empty()) return;
  int start = controller_->defaultState.empty() ? 0 : controller_->StateIndex(controller_->defaultState);
  if (start < 0) {
    Log::Warning("Animator default state '" + controller_->defaultState + "' does not exist; using '" +
                 controller_->states[0].name + "'");
    start = 0;
  }
  Enter(start, 0);
}

// Only reports mistakes. PickTransition skips unknown targets and unconditional any-state
// transitions, and a condition on an unknown parameter never holds.
void Animator::Validate() const {
  for (const auto& t : controller_->transitions) {
    if (!t.from.empty() && controller_->StateIndex(t.from) < 0)
      Log::Warning("Animator transition from unknown state '" + t.from + "'");
    if (controller_->StateIndex(t.to) < 0) Log::Warning("Animator transition to unknown state '" + t.to + "'");
    if (t.from.empty() && t.conditions.empty() && !t.exitTime)
      Log::Warning("Animator any-state transition to '" + t.to + "' has no condition and is ignored");
    for (const auto& c : t.conditions)
      if (!controller_->FindParameter(c.parameter))
        Log::Warning("Animator transition to '" + t.to + "' tests unknown parameter '" + c.parameter + "'");
  }
}

// Only sets the clock and flags; events and pose follow in the next Step. The serial changes even
// when the same state is entered again, so a restart from a callback is noticed too. Entering a 2
// s state at 0.25 starts it at 0.5 s.
void Animator::Enter(int stateIndex, float normalizedTime) {
  current_ = stateIndex;
  serial_++;
  const AnimState& s = State();
  elapsed_ = s.duration > 0 ? static_cast<double>(normalizedTime) * s.duration : 0.0;
  justEntered_ = true;
}

void Animator::Play(std::string_view stateName, float normalizedTime) {
  int index = controller_ ? controller_->StateIndex(stateName) : -1;
  if (index < 0) {
    Log::Warning("Animator on '" + gameObject().name() + "' has no state '" + std::string(stateName) + "'");
    return;
  }
  Enter(index, normalizedTime);
}

bool Animator::IsInState(std::string_view stateName) const { return current_ >= 0 && State().name == stateName; }

std::string_view Animator::CurrentStateName() const {
  return current_ >= 0 ? std::string_view(State().name) : std::string_view();
}

// Not wrapped: 2.5 in a loop is the middle of its third pass, and a one-shot keeps counting beyond
// 1. An instant state is at 1 from the start, which also avoids dividing by zero.
double Animator::Normalized(double elapsed) const {
  const AnimState& s = State();
  return s.duration > 0 ? elapsed / s.duration : 1.0;
}

float Animator::NormalizedTime() const { return current_ >= 0 ? static_cast<float>(Normalized(elapsed_)) : 0.0f; }

// ---- parameters ----

int Animator::ParamIndex(std::string_view name, bool warn) const {
  if (controller_)
    for (size_t i = 0; i < controller_->parameters.size(); ++i)
      if (controller_->parameters[i].name == name) return static_cast<int>(i);
  // Each missing name is logged once per controller, so a call repeated every frame does not fill
  // the log.
  if (warn && !warnedParams_.contains(name)) {
    warnedParams_.emplace(name);
    Log::Warning("Animator on '" + gameObject().name() + "' has no parameter '" + std::string(name) + "'");
  }
  return -1;
}

// All parameter types share one float array: triggers and bools are stored as 1 or 0, and integers
// beyond 2^24 may lose precision.
void Animator::SetParam(std::string_view name, float value) {
  int i = ParamIndex(name, true);
  if (i >= 0) params_[static_cast<size_t>(i)] = value;
}

void Animator::SetTrigger(std::string_view name) { SetParam(name, 1); }
void Animator::ResetTrigger(std::string_view name) { SetParam(name, 0); }
void Animator::SetBool(std::string_view name, bool value) { SetParam(name, value ? 1.0f : 0.0f); }
void Animator::SetInteger(std::string_view name, int value) { SetParam(name, static_cast<float>(value)); }
void Animator::SetFloat(std::string_view name, float value) { SetParam(name, value); }

float Animator::GetFloat(std::string_view name) const {
  int i = ParamIndex(name, true);
  return i >= 0 ? params_[static_cast<size_t>(i)] : 0.0f;
}
bool Animator::GetBool(std::string_view name) const { return GetFloat(name) != 0; }
// Rounds to the nearest integer rather than cutting off: 2.6 reads as 3.
int Animator::GetInteger(std::string_view name) const { return ClampToInt(std::round(GetFloat(name))); }

// ---- callbacks ----

void Animator::OnEvent(std::string eventName, std::function<void()> handler) {
  eventHandlers_.emplace_back(std::move(eventName), std::move(handler));
}

void Animator::OnStateFinished(std::function<void(std::string_view)> handler) {
  finishedHandlers_.push_back(std::move(handler));
}

// The serial must be taken before the handlers run; a state change, a new controller or being
// disabled then makes this false, and the caller must leave the old state alone.
bool Animator::StillCurrent(uint64_t serial) const { return serial == serial_ && IsActiveAndEnabled(); }

bool Animator::Dispatch(const std::string& eventName) {
  uint64_t serial = serial_;
  // Copied first: a handler may add handlers while we call them.
  std::vector<std::function<void()>> handlers;
  for (const auto& [name, fn] : eventHandlers_)
    if (name == eventName) handlers.push_back(fn);
  // All matching handlers run, even if the first one changes the state; the check comes after the
  // last.
  for (auto& fn : handlers) fn();
  return StillCurrent(serial);
}

// Fires the events in (prev, now], or [prev, now] on the first step after entry so that an event
// at 0 is not missed. Leaving out prev keeps an event at 0.5 from firing twice when one step ends
// there and the next begins. Returns false once a handler has made the state stale.
bool Animator::FireEvents(double prev, double now, bool inclusive) {
  const AnimState& s = State();
  if (s.events.empty()) return true;
  auto inWindow = [&](double t) { return (inclusive ? t >= prev : t > prev) && t <= now; };
  if (!s.loop || s.duration <= 0) {
    for (const AnimEvent& e : s.events)
      if (inWindow(e.normalizedTime) && !Dispatch(e.name)) return false;
    return true;
  }
  // A long frame can cover several passes of a short loop; each pass fires,
  // up to a few, so a stall does not flood the handlers.
  auto firstPass = static_cast<long>(std::floor(prev));
  auto lastPass = static_cast<long>(std::floor(now));
  // Keeps the latest passes and drops the events of earlier ones.
  firstPass = std::max(firstPass, lastPass - MAX_EVENT_PASSES + 1);
  for (long pass = firstPass; pass <= lastPass; ++pass)
    for (const AnimEvent& e : s.events)
      if (inWindow(static_cast<double>(pass) + e.normalizedTime) && !Dispatch(e.name)) return false;
  return true;
}

// Loops never finish. Others report once, on the step that crosses 1; the inclusive case also
// covers a state entered exactly at its end.
bool Animator::FireFinished(double prev, double now, bool inclusive) {
  const AnimState& s = State();
  if (s.loop && s.duration > 0) return true;
  bool crossed = (inclusive ? prev <= 1.0 : prev < 1.0) && now >= 1.0;
  if (!crossed || finishedHandlers_.empty()) return true;
  uint64_t serial = serial_;
  // Name and handlers are copied because a handler may replace the controller or add further
  // handlers.
  std::string name = s.name;
  auto handlers = finishedHandlers_;
  for (auto& fn : handlers) fn(name);
  return StillCurrent(serial);
}

// ---- transitions ----

bool Animator::ConditionsHold(const AnimTransition& t) const {
  for (const AnimCondition& c : t.conditions) {
    // No warning here, as Validate has already reported unknown parameters.
    int i = ParamIndex(c.parameter, false);
    if (i < 0) return false;
    float v = params_[static_cast<size_t>(i)];
    bool ok = false;
    switch (c.mode) {
      case AnimConditionMode::If: ok = v != 0; break;
      case AnimConditionMode::IfNot: ok = v == 0; break;
      case AnimConditionMode::Greater: ok = v > c.threshold; break;
      case AnimConditionMode::Less: ok = v < c.threshold; break;
      case AnimConditionMode::Equals: ok = v == c.threshold; break;
      case AnimConditionMode::NotEqual: ok = v != c.threshold; break;
    }
    if (!ok) return false;
  }
  return true;
}

bool Animator::ExitTimeReached(const AnimTransition& t, double prev, double now, bool inclusive) const {
  if (!t.exitTime) return true;
  double exit = *t.exitTime;
  const AnimState& s = State();
  // Here the exit stays open once reached, so a condition that comes true later can still use it.
  // In a loop, an exit of 2.5 means after two and a half passes.
  if (!s.loop || s.duration <= 0 || exit >= 1.0) return now >= exit;
  // A loop offers the exit once per pass, at the moment it crosses the time.
  double pass = std::floor(now - exit);
  if (pass < 0) return false;
  // With exit 0.75, a step from 1.7 to 1.8 gives pass 1 and crossing 1.75, so the exit is offered;
  // the next step, from 1.8, finds the same crossing behind it.
  double crossing = pass + exit;
  return inclusive ? crossing >= prev : crossing > prev;
}

// Any-state transitions are tried before those of the current state, and within each group the
// first match in list order wins. Returns -1 when nothing applies.
int Animator::PickTransition(double prev, double now, bool inclusive) const {
  const auto& all = controller_->transitions;
  const std::string& here = State().name;
  for (int anyPass = 1; anyPass >= 0; --anyPass) {
    for (size_t i = 0; i < all.size(); ++i) {
      const AnimTransition& t = all[i];
      bool isAny = t.from.empty();
      if (isAny != (anyPass == 1)) continue;
      if (isAny && t.conditions.empty() && !t.exitTime) continue;
      if (!isAny && t.from != here) continue;
      if (isAny && t.to == here && !t.canTransitionToSelf) continue;
      if (controller_->StateIndex(t.to) < 0) continue;
      // A transition with neither conditions nor exit time leaves at the state's end.
      if (!isAny && t.conditions.empty() && !t.exitTime) {
        if (now >= 1.0) return static_cast<int>(i);
        continue;
      }
      if (ExitTimeReached(t, prev, now, inclusive) && ConditionsHold(t)) return static_cast<int>(i);
    }
  }
  return -1;
}

// Clears only the triggers of the transition being taken, so one trigger cannot drive a second
// hop; other triggers stay set until used or reset.
void Animator::ConsumeTriggers(const AnimTransition& t) {
  for (const AnimCondition& c : t.conditions) {
    int i = ParamIndex(c.parameter, false);
    if (i >= 0 && controller_->parameters[static_cast<size_t>(i)].type == AnimParamType::Trigger)
      params_[static_cast<size_t>(i)] = 0;
  }
}

// ---- stepping ----

Animator::~Animator() {
  if (system_) system_->Unregister(this);
}

void Animator::OnEnable() {
  // A non-null system_ means registered, which prevents a second registration and tells the
  // destructor whether it still has to unregister.
  if (!system_) {
    system_ = &AnimatorSystem::Of(engine());
    system_->Register(this);
  }
}

void Animator::OnDisable() {
  if (system_) system_->Unregister(this);
  system_ = nullptr;
}

// Each hop handles one state; after the first, dt is 0, so leftover time is not carried into the
// new state. The hop limit ends cycles of instantly passing transitions, and the pose is applied
// once, for the state reached last.
void Animator::Step(float dt) {
  for (int hop = 0; hop < MAX_HOPS_PER_STEP; ++hop) {
    if (!controller_ || current_ < 0) return;  // a callback may drop the controller
    const AnimState& s = State();
    bool inclusive = justEntered_;
    // Cleared before the callbacks, because a Play from one of them sets it again for the next
    // hop.
    justEntered_ = false;
    // An instant state reports 1 at once; its entry still covers events from 0.
    double prev = (inclusive && s.duration <= 0) ? 0.0 : Normalized(elapsed_);
    elapsed_ += static_cast<double>(dt) * s.speed;
    double now = Normalized(elapsed_);
    uint64_t serial = serial_;
    bool ok = FireEvents(prev, now, inclusive) && FireFinished(prev, now, inclusive);
    if (!ok) {
      if (serial_ == serial) break;  // switched off by a callback
      dt = 0;                        // a callback played another state: settle it at its start
      continue;
    }
    int next = PickTransition(prev, now, inclusive);
    if (next < 0) break;
    const AnimTransition& t = controller_->transitions[static_cast<size_t>(next)];
    ConsumeTriggers(t);
    Enter(controller_->StateIndex(t.to), 0);
    dt = 0;
  }
  ApplyPose();
}

void Animator::ApplyPose() {
  if (!controller_ || current_ < 0) return;
  const AnimState& s = State();
  double n = Normalized(elapsed_);
  // A loop wraps, so 2.25 samples the clip at 0.25; a one-shot stays on its final pose.
  double t = (s.loop && s.duration > 0) ? n - std::floor(n) : std::clamp(n, 0.0, 1.0);
  props_ = s.clip.Evaluate(static_cast<float>(t));
  // props_ is updated either way; with the flag off only the transform is left alone.
  if (!applyToTransform) return;
  Transform& tr = transform();
  // Offsets are applied as differences so that code moving the object keeps working.
  tr.localPosition += props_.positionOffset - applied_.positionOffset;
  tr.localRotation += props_.rotation - applied_.rotation;
  // Scale is multiplicative and may pass through 0, so keep the rest scale
  // and take any scale written by other code as the new rest scale.
  if (!scaleKnown_ || tr.localScale != lastWrittenScale_) baseScale_ = tr.localScale;
  scaleKnown_ = true;
  // A rest scale of 2 animated by 1.1 is written as 2.2. If other code then sets 3, the next step
  // takes 3 as the rest scale.
  tr.localScale = {baseScale_.x * props_.scale.x, baseScale_.y * props_.scale.y};
  lastWrittenScale_ = tr.localScale;
  applied_ = props_;
}

}  // namespace engine
