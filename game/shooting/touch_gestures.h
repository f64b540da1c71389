// Swipe and tap recognition for the menu screens, on the engine's one pointer.
#pragma once

#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace popfall {

class TouchGestures : public engine::Component {
 public:
  enum class States { None = 0, RecentlyDown = 1, SwipeRecognised = 2 };
  // SwipeLeftRight and SwipeUpDown exist for the screens' switches and are never returned.
  enum class GestureTypes { None = 0, SwipeUp = 1, SwipeLeft = 2, SwipeRight = 3, SwipeDown = 4, Tap = 5,
                            SwipeLeftRight = 6, SwipeUpDown = 7 };

  float SwipeDistanceInches = 0.25f;
  engine::Vec2 TouchDownPos{};
  States State = States::None;
  // In canvas pixels squared: the swipe distance converted from the screen's density.
  float SwipeRecogniseDistanceSquared = 0;

  void Awake() override;

  // Call once a frame from the screen that listens.
  GestureTypes UpdateGestures();
  engine::Vec2 TouchDelta() const;
  void ResetGestures();

  // The recogniser itself, fed explicitly (the component feeds it from the engine's input).
  struct Pointer {
    bool pressed = false;   // went down this frame
    bool released = false;  // came up (or was cancelled) this frame
    engine::Vec2 position{};
    int touchCount = 1;
  };
  GestureTypes Step(const Pointer& pointer);

  // Half the swipe distance in canvas pixels, from the screen's density and the canvas scale.
  static float RecogniseDistance(float screenDpi, float swipeInches, float surfacePixelsPerCanvasPixel);

 private:
  engine::Vec2 lastPosition_{};
};

}  // namespace popfall
