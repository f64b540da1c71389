// The back key (Escape or the platform's back code): a stack of callbacks where
// the most recently shown subscribed button answers, and the shared click lock-out.
#pragma once

#include <functional>
#include <vector>

#include "engine/scene/component.h"

namespace engine {
class Button;
class Engine;
}  // namespace engine

namespace popfall {

struct BackFunc {
  std::function<void()> func;
  int uniqueID = 0;
};

// One per engine (engine.Service<AndroidBackButtonHandler>()).
class AndroidBackButtonHandler {
 public:
  static AndroidBackButtonHandler& Of(engine::Engine& engine);

  std::vector<BackFunc> backFuncs;  // the end is the top
  int id = 0;

  // Ids are 1, 2, 3 ... for the life of the engine.
  int AddBackFunc(std::function<void()> func);
  void RemoveBackFunc(int uniqueID);
  // Once a frame: the tutorial is not on screen, the back key went down, the
  // click lock-out allows a press, and the stack is not empty: the top answers.
  void Update(engine::Engine& engine);
};

// On a button: while it is active, the back key presses it.
class AndroidBackButtonSubscriber : public engine::Component {
 public:
  engine::Button* m_button = nullptr;
  int id = 0;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace popfall
