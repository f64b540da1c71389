// Base of every behaviour placed on a scene object, with the lifecycle callbacks.
#pragma once

#include <cstdint>
#include <string>

#include "engine/scene/handle.h"
#include "engine/seq/sequence.h"

namespace engine {

class Engine;
class GameObject;
class Transform;
class World;
struct Time;

// Lifecycle: Awake (when added to an active object, or when its object first
// becomes active) → OnEnable → Start (before the first FixedUpdate/Update) →
// FixedUpdate / Update / LateUpdate every frame while enabled and active →
// OnDisable → OnDestroy (at the end of the frame the object was destroyed in).
//
// A component that does not override FixedUpdate, Update or LateUpdate is left
// out of that phase after its first pass: the base version only marks it, so a
// scene of a thousand still objects costs the frame loop next to nothing.
// Overrides therefore never call Component's own versions of these three.
class Component {
 public:
  virtual ~Component() = default;
  Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void FixedUpdate() { LeavePhase(FIXED_UPDATE); }
  virtual void Update() { LeavePhase(UPDATE); }
  virtual void LateUpdate() { LeavePhase(LATE_UPDATE); }
  virtual void OnDisable() {}
  virtual void OnDestroy() {}

  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  // Enabled and on an object that is active in the hierarchy.
  bool IsActiveAndEnabled() const;

  GameObject& gameObject() const { return *owner_; }
  Transform& transform() const;
  World& world() const;
  Engine& engine() const;
  Time& time() const;

  // Runs a sequence owned by this component: it starts now, steps once per
  // frame after Update, and stops when this component is disabled or destroyed.
  SequenceId StartSequence(Sequence sequence, std::string name = {});
  void StopSequence(SequenceId id);
  void StopAllSequences();

 private:
  friend class GameObject;
  friend class World;
  enum Phase : unsigned char { FIXED_UPDATE = 1, UPDATE = 2, LATE_UPDATE = 4 };
  void LeavePhase(Phase phase);
  GameObject* owner_ = nullptr;
  unsigned char unusedPhases_ = 0;  // the frame phases this component's class leaves to the base
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool enableCalled_ = false;  // OnEnable delivered and OnDisable not yet
  bool leaving_ = false;       // its OnDestroy has run; it leaves the phase list before its memory goes
  uint64_t attachment_ = 0;    // which component attached to the world this was, from 0
};

}  // namespace engine
