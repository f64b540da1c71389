// Keeps itself and a list of scene objects alive across scene loads.
#pragma once

#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/game_object.h"

namespace popfall {

class DontDestroyManager : public engine::Component {
 public:
  std::vector<engine::GameObject*> dontDestroy;

  // Only root objects survive a load, so a child is kept alive through its root.
  void Awake() override {
    Keep(&gameObject());
    for (engine::GameObject* object : dontDestroy) Keep(object);
  }

 private:
  static void Keep(engine::GameObject* object) {
    while (object && object->transform().Parent()) object = object->transform().Parent();
    if (object) object->KeepAlive();
  }
};

}  // namespace popfall
