// WaitForState built on WaitUntil with a generation-checked handle.
#include "engine/anim/wait_for_state.h"

#include "engine/anim/animator.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"

namespace engine {

WaitAwaiter WaitForState(Animator& animator, std::string stateName) {
  World* world = &animator.world();
  ObjectHandle handle = animator.gameObject().handle();
  Animator* target = &animator;
  return WaitUntil([world, handle, target, name = std::move(stateName)] {
    // Components live as long as their object, so a live handle means a live animator.
    GameObject* object = world->Get(handle);
    return !object || object->destroyRequested() || target->IsInState(name);
  });
}

}  // namespace engine
