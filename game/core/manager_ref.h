// A reference to a scene component that reads as null once its object is destroyed.
#pragma once

#include "engine/scene/game_object.h"
#include "engine/scene/handle.h"
#include "engine/scene/world.h"

namespace popfall {

template <class T>
class ManagerRef {
 public:
  void Set(T* component) {
    component_ = component;
    object_ = component ? component->gameObject().handle() : engine::ObjectHandle{};
  }
  // Components are never removed from a live object, so the object's handle guards the pointer.
  T* Get(const engine::World& world) const { return component_ && world.IsAlive(object_) ? component_ : nullptr; }

 private:
  T* component_ = nullptr;
  engine::ObjectHandle object_;
};

}  // namespace popfall
