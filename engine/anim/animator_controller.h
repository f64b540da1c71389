// The shared description of a state machine: states, parameters, transitions.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/anim_track.h"

namespace engine {

struct AnimEvent {
  float normalizedTime = 0;  // 0..1 within one pass of the state
  std::string name;
};

struct AnimState {
  std::string name;
  float duration = 1;  // seconds; 0 makes an instant state that finishes on entry
  bool loop = false;
  float speed = 1;
  AnimClip clip;
  std::vector<AnimEvent> events;

  AnimState& Event(float normalizedTime, std::string eventName) {
    events.push_back({normalizedTime, std::move(eventName)});
    return *this;
  }
};

enum class AnimParamType { Trigger, Bool, Int, Float };

struct AnimParamDef {
  std::string name;
  AnimParamType type = AnimParamType::Trigger;
  float defaultValue = 0;  // bools and triggers: non-zero is set
};

enum class AnimConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

// Triggers and bools use If / IfNot; ints and floats compare with the threshold.
struct AnimCondition {
  std::string parameter;
  AnimConditionMode mode = AnimConditionMode::If;
  float threshold = 0;
};

struct AnimTransition {
  std::string from;  // empty: from any state
  std::string to;
  std::vector<AnimCondition> conditions;
  // Normalised time the source state must reach (for looping states below 1:
  // each pass crossing it). Without it only the conditions decide.
  std::optional<float> exitTime;
  // Any-state transitions skip their own target unless this is set.
  bool canTransitionToSelf = false;

  AnimTransition& When(std::string parameter, AnimConditionMode mode = AnimConditionMode::If,
                       float threshold = 0) {
    conditions.push_back({std::move(parameter), mode, threshold});
    return *this;
  }
  AnimTransition& ExitTime(float normalizedTime) {
    exitTime = normalizedTime;
    return *this;
  }
};

struct AnimatorController {
  std::vector<AnimState> states;
  std::vector<AnimParamDef> parameters;
  std::vector<AnimTransition> transitions;  // checked in order: any-state ones first
  std::string defaultState;                 // entered on the first step; the first state if empty

  // References stay valid only until the next Add of the same kind.
  AnimState& AddState(std::string name, float duration, bool loop = false);
  AnimTransition& AddTransition(std::string from, std::string to);
  AnimTransition& AddAnyStateTransition(std::string to);
  void AddParameter(std::string name, AnimParamType type, float defaultValue = 0);

  const AnimState* FindState(std::string_view name) const;
  int StateIndex(std::string_view name) const;  // -1 when missing
  const AnimParamDef* FindParameter(std::string_view name) const;
};

using AnimatorControllerPtr = std::shared_ptr<const AnimatorController>;

}  // namespace engine
