// Building and looking up the parts of a state machine description.
#include "engine/anim/animator_controller.h"

namespace engine {

// Fills the controller's state, transition and parameter lists by appending, and looks names up by
// scanning those lists from the front. Duplicate names are accepted, and the lookups then return
// the entry that was added first.
AnimState& AnimatorController::AddState(std::string name, float duration, bool loop) {
  AnimState s;
  s.name = std::move(name);
  s.duration = duration;
  s.loop = loop;
  states.push_back(std::move(s));
  return states.back();
}

AnimTransition& AnimatorController::AddTransition(std::string from, std::string to) {
  AnimTransition t;
  t.from = std::move(from);
  t.to = std::move(to);
  transitions.push_back(std::move(t));
  return transitions.back();
}

AnimTransition& AnimatorController::AddAnyStateTransition(std::string to) { return AddTransition({}, std::move(to)); }

void AnimatorController::AddParameter(std::string name, AnimParamType type, float defaultValue) {
  parameters.push_back({std::move(name), type, defaultValue});
}

const AnimState* AnimatorController::FindState(std::string_view name) const {
  int i = StateIndex(name);
  // Points into the states vector, so a later AddState may leave it dangling.
  return i < 0 ? nullptr : &states[static_cast<size_t>(i)];
}

int AnimatorController::StateIndex(std::string_view name) const {
  for (size_t i = 0; i < states.size(); ++i)
    if (states[i].name == name) return static_cast<int>(i);
  return -1;
}

const AnimParamDef* AnimatorController::FindParameter(std::string_view name) const {
  for (const auto& p : parameters)
    if (p.name == name) return &p;
  return nullptr;
}

}  // namespace engine
