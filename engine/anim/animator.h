// Animator component: runs a state machine and poses its object from the current state.
//
// Enabled animators are stepped by the engine's AnimatorSystem after every
// LateUpdate of the frame, so they see all parameters set during the frame's
// updates and sequences, and their pose is in place before the frame is drawn.
// Callbacks (events, "state finished") run inside that step; a callback may
// Play another state, set parameters, or deactivate or destroy the object.
#pragma once

#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/anim_track.h"
#include "engine/anim/animator_controller.h"
#include "engine/scene/component.h"

namespace engine {

class AnimatorSystem;

enum class AnimatorUpdateMode {
  Scaled,    // game time: stops while paused
  Unscaled,  // real time: interface animations that must run while paused
};

class Animator : public Component {
 public:
  Animator() = default;
  explicit Animator(AnimatorControllerPtr controller);
  ~Animator() override;

  // Resets parameters to their defaults and enters the default state.
  void SetController(AnimatorControllerPtr controller);
  const AnimatorController* controller() const { return controller_.get(); }

  AnimatorUpdateMode updateMode = AnimatorUpdateMode::Scaled;
  // Adds the position offset and rotation to the transform and multiplies its
  // scale; off for objects whose renderer reads properties() itself.
  bool applyToTransform = true;

  // Enters the state now, from the given normalised time (restarts it when current).
  void Play(std::string_view stateName, float normalizedTime = 0);
  bool IsInState(std::string_view stateName) const;
  // Empty when there is no controller.
  std::string_view CurrentStateName() const;
  // Time in the current state over its duration; keeps growing past 1 for
  // looping states (1.5 = half-way through the second pass).
  float NormalizedTime() const;

  void SetTrigger(std::string_view name);
  void ResetTrigger(std::string_view name);
  void SetBool(std::string_view name, bool value);
  void SetInteger(std::string_view name, int value);
  void SetFloat(std::string_view name, float value);
  bool GetBool(std::string_view name) const;  // also answers for a pending trigger
  int GetInteger(std::string_view name) const;
  float GetFloat(std::string_view name) const;

  // Handlers for a named event; several may listen to one name.
  void OnEvent(std::string eventName, std::function<void()> handler);
  // Runs when a non-looping state reaches its end.
  void OnStateFinished(std::function<void(std::string_view state)> handler);

  const AnimatedProperties& properties() const { return props_; }

  // Advances by dt seconds; the AnimatorSystem calls it with the delta of updateMode.
  void Step(float dt);
  void OnEnable() override;
  void OnDisable() override;

 private:
  static constexpr int MAX_HOPS_PER_STEP = 8;
  static constexpr int MAX_EVENT_PASSES = 4;

  const AnimState& State() const { return controller_->states[static_cast<size_t>(current_)]; }
  void Enter(int stateIndex, float normalizedTime);
  double Normalized(double elapsed) const;
  // False when a callback changed the state or switched the animator off.
  bool FireEvents(double prev, double now, bool inclusive);
  bool FireFinished(double prev, double now, bool inclusive);
  bool Dispatch(const std::string& eventName);
  bool StillCurrent(uint64_t serial) const;
  int PickTransition(double prev, double now, bool inclusive) const;
  bool ConditionsHold(const AnimTransition& t) const;
  bool ExitTimeReached(const AnimTransition& t, double prev, double now, bool inclusive) const;
  void ConsumeTriggers(const AnimTransition& t);
  void Validate() const;
  int ParamIndex(std::string_view name, bool warn) const;
  void SetParam(std::string_view name, float value);
  void ApplyPose();

  AnimatorSystem* system_ = nullptr;
  AnimatorControllerPtr controller_;
  std::vector<float> params_;
  mutable std::set<std::string, std::less<>> warnedParams_;
  int current_ = -1;
  double elapsed_ = 0;
  bool justEntered_ = false;
  uint64_t serial_ = 0;  // bumps on every state entry
  AnimatedProperties props_;
  AnimatedProperties applied_;
  Vec2 baseScale_{1, 1};
  Vec2 lastWrittenScale_{1, 1};
  bool scaleKnown_ = false;
  std::vector<std::pair<std::string, std::function<void()>>> eventHandlers_;
  std::vector<std::function<void(std::string_view)>> finishedHandlers_;
};

}  // namespace engine
