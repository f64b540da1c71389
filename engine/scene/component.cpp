// Enable/disable handling and sequence ownership for components.
#include "engine/scene/component.h"

#include "engine/core/log.h"
#include "engine/engine.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"

namespace engine {

// Turns changes of a component's own enabled flag into lifecycle callbacks, and forwards its other
// requests to the owner, world and engine. OnEnable and OnDisable are paired through
// enableCalled_, which GameObject also uses when activity changes from above, so neither path
// repeats the other's callback. The accessors need an owner, which is set on attachment, before
// Awake.
bool Component::IsActiveAndEnabled() const { return enabled_ && owner_ && owner_->activeInHierarchy(); }

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  // The flag is kept even without callbacks; for an unattached component, attachment reads it
  // later.
  if (!owner_ || owner_->destroyRequested()) return;
  if (enabled && owner_->activeInHierarchy() && !enableCalled_) {
    if (!awoken_) {
      awoken_ = true;
      Awake();
    }
    // Set before the callback, so an OnEnable that disables its own component still gets the
    // matching OnDisable.
    enableCalled_ = true;
    world().Enabled(this);
    OnEnable();
  } else if (!enabled && enableCalled_) {
    enableCalled_ = false;
    world().Disabled(this);
    world().sequences().StopAllFor(this);
    OnDisable();
  }
}

void Component::LeavePhase(Phase phase) {
  unusedPhases_ |= phase;
  owner_->world().LeavePhase(this, phase);
}

Transform& Component::transform() const { return owner_->transform(); }
World& Component::world() const { return owner_->world(); }
Engine& Component::engine() const { return owner_->engine(); }
Time& Component::time() const { return owner_->engine().time(); }

SequenceId Component::StartSequence(Sequence sequence, std::string name) {
  if (!IsActiveAndEnabled()) {
    Log::Warning("Sequence '" + name + "' not started: " + owner_->name() + " is inactive");
    return {};
  }
  return world().sequences().Start(std::move(sequence), this, std::move(name));
}

void Component::StopSequence(SequenceId id) { world().sequences().Stop(id); }

void Component::StopAllSequences() { world().sequences().StopAllFor(this); }

}  // namespace engine
