// Scene loaders placed in scenes: the game scene added on start, and a button's scene switch.
#pragma once

#include <string>

#include "engine/scene/component.h"

namespace popfall {

inline constexpr const char* GAME_SCENE = "Game";

// Once, when it starts, adds the game scene to the loaded ones.
class LoadMainGame : public engine::Component {
 public:
  void Start() override;
};

class ChangeScene : public engine::Component {
 public:
  std::string TargetScene;
  // A label among the children shows the target.
  void Start() override;
  // Replaces the loaded scenes with the target.
  void SwitchScene();
};

}  // namespace popfall
