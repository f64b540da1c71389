// Base of scene components that must exist once, found on first use and cached.
#pragma once

#include "engine/core/log.h"
#include "engine/scene/component.h"
#include "engine/scene/world.h"
#include "game/core/find_helper.h"

namespace popfall {

template <class T>
class MonoSingleton : public engine::Component {
 public:
  // The cached instance, looked up on first use; null (and a warning) when there is none.
  static T* Instance(const engine::World& world) {
    if (cached_) return cached_;
    T* found = FindHelper::FindInstance<T>(world);
    if (!found) {
      engine::Log::Warning("[MonoSingleton] No instance of " + FindHelper::TypeName<T>() + " found.");
      return nullptr;
    }
    cached_ = found;
    static_cast<MonoSingleton<T>*>(found)->OnSingletonInstantiated();
    return cached_;
  }
  static bool isSingletonAvailable() { return cached_ != nullptr; }
  // The cached instance, else a lookup that is not cached.
  static T* FindInstance(const engine::World& world) { return cached_ ? cached_ : FindHelper::FindInstance<T>(world); }
  static void TouchInstance(const engine::World& world) {
    if (!Instance(world)) engine::Log::Error("[MonoSingleton] Error initializing singleton");
  }
  static void ResetForTests() { cached_ = nullptr; }

  void OnDestroy() override {
    if (cached_ == this) cached_ = nullptr;
  }

 protected:
  virtual void OnSingletonInstantiated() {}

 private:
  static inline T* cached_ = nullptr;
};

}  // namespace popfall
