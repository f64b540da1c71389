// The splash after loading: a tap anywhere goes on, to the menus, or on a
// first launch straight into the tutorial's first round.
#pragma once

#include "engine/scene/component.h"

namespace engine {
class GameObject;
}

namespace popfall {

struct BuiltPanel;

class UISplashScreen : public engine::Component {
 public:
  // The whole screen: a tap here leaves the splash.
  engine::GameObject* tapArea = nullptr;

  void Bind(const BuiltPanel& built);
  void OnEnable() override;

  // Leaves the splash once; a tap while it is already leaving does nothing.
  void ToggleEndSplash();

 private:
  bool ended_ = false;
};

}  // namespace popfall
