// Registration and the per-frame pass over animators.
#include "engine/anim/animator_system.h"

#include <algorithm>

#include "engine/anim/animator.h"
#include "engine/engine.h"

namespace engine {

// Keeps the list of enabled animators and steps them from the engine's late-frame hook. Unregister
// only nulls a slot and counts it, and the next StepAll compacts the list before its pass, so
// slots do not shift under the loop while callbacks run.
AnimatorSystem::AnimatorSystem(Engine& engine) : engine_(engine) {
  engine.OnLateFrame([this](Engine&) { StepAll(); });
}

AnimatorSystem& AnimatorSystem::Of(Engine& engine) { return engine.Service<AnimatorSystem>(); }

void AnimatorSystem::Register(Animator* animator) {
  if (std::find(animators_.begin(), animators_.end(), animator) == animators_.end()) animators_.push_back(animator);
}

void AnimatorSystem::Unregister(Animator* animator) {
  auto it = std::find(animators_.begin(), animators_.end(), animator);
  if (it == animators_.end()) return;
  *it = nullptr;
  removed_++;
}

void AnimatorSystem::StepAll() {
  if (removed_ > 0) {
    std::erase(animators_, nullptr);
    removed_ = 0;
  }
  const Time& t = engine_.time();
  size_t count = animators_.size();
  // Goes by index because an animator registered from a callback can make the vector reallocate,
  // which would break an iterator.
  for (size_t i = 0; i < count; ++i) {
    // Callbacks may switch animators off (nulling their slot) or on (appending).
    if (Animator* a = animators_[i])
      a->Step(a->updateMode == AnimatorUpdateMode::Unscaled ? t.unscaledDeltaTime : t.deltaTime);
  }
}

}  // namespace engine
