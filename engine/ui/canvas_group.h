// Group controls for a subtree: opacity, interactability, and whether it takes the pointer.
#pragma once

#include "engine/scene/component.h"

namespace engine {

class CanvasGroup : public Component {
 public:
  float alpha = 1;            // multiplies the opacity of everything below
  bool interactable = true;   // false switches off every control below
  bool blocksRaycasts = true; // false lets the pointer pass through to what lies behind
};

// Children are drawn and hit only inside this element's rectangle.
class RectMask : public Component {};

}  // namespace engine
