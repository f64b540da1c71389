// Steps every enabled animator once per frame, after LateUpdate and before drawing.
#pragma once

#include <cstddef>
#include <vector>

namespace engine {

class Animator;
class Engine;

// One per engine (engine.Service<AnimatorSystem>()); made by the first animator
// that is enabled, and hooked into the engine's late-frame phase.
class AnimatorSystem {
 public:
  explicit AnimatorSystem(Engine& engine);
  AnimatorSystem(const AnimatorSystem&) = delete;
  AnimatorSystem& operator=(const AnimatorSystem&) = delete;

  static AnimatorSystem& Of(Engine& engine);

  void Register(Animator* animator);
  void Unregister(Animator* animator);
  size_t Count() const { return animators_.size() - removed_; }

  // Steps each animator with its own clock (scaled or real time), in the order
  // they were enabled. Animators enabled during the pass wait for the next frame.
  void StepAll();

 private:
  Engine& engine_;
  std::vector<Animator*> animators_;  // null after unregister, compacted between passes
  size_t removed_ = 0;
};

}  // namespace engine
