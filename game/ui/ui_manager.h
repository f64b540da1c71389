// The screen registry: reaches the screen controllers by name.
#pragma once

#include "engine/scene/component.h"

namespace popfall {

// Not built yet: every screen controller (HUD, end of round, overlay, warnings,
// character details, popups, loading ...) and their static accessors. The round
// lifecycle says at each call site which controller call waits for them.
class UIManager : public engine::Component {
 public:
  static UIManager* Instance() { return instance_; }
  static void ResetForTests() { instance_ = nullptr; }

  void Awake() override {
    if (!instance_) instance_ = this;
  }
  void OnDestroy() override {
    if (instance_ == this) instance_ = nullptr;
  }

 private:
  static inline UIManager* instance_ = nullptr;
};

}  // namespace popfall
