// Swipes are told apart from taps by how far the pointer travelled while down.
#include "game/shooting/touch_gestures.h"

#include <cmath>
#include <string>

#include "engine/device/device.h"
#include "engine/engine.h"
#include "engine/gfx/graphics.h"
#include "engine/input/input.h"
#include "game/core/data_error.h"

namespace popfall {

// Turns one pointer's press, travel and release into a tap or one of four swipes. Awake derives
// the swipe threshold through this function and stores it squared; UpdateGestures packs the
// engine's input into a Pointer for Step, whose state machine decides. A swipe is reported as soon
// as the travel passes the threshold, while a tap waits for the release. At 160 dpi, 0.25 inches
// and a scale of 2, the threshold is 20 surface pixels, or 10 canvas pixels.
float TouchGestures::RecogniseDistance(float screenDpi, float swipeInches, float surfacePixelsPerCanvasPixel) {
  float screenPixels = screenDpi * swipeInches * 0.5f;
  return surfacePixelsPerCanvasPixel > 0 ? screenPixels / surfacePixelsPerCanvasPixel : screenPixels;
}

void TouchGestures::Awake() {
  ResetGestures();
  engine::Engine& e = engine();
  float scale = engine::Graphics::Of(e).letterbox().scale;
  float distance = RecogniseDistance(e.Service<engine::Device>().Dpi(), SwipeDistanceInches, scale);
  // Kept squared so that Step can compare it with SqrLength without a square root; 10 pixels are
  // stored as 100.
  SwipeRecogniseDistanceSquared = distance * distance;
}

void TouchGestures::ResetGestures() {
  State = States::None;
  TouchDownPos = {};
}

engine::Vec2 TouchGestures::TouchDelta() const { return lastPosition_ - TouchDownPos; }

TouchGestures::GestureTypes TouchGestures::UpdateGestures() {
  const engine::Input& input = engine::Input::Of(engine());
  return Step({input.PointerBegan(), input.PointerEnded(), input.pointerPosition(), input.HasPointer() ? 1 : 0});
}

TouchGestures::GestureTypes TouchGestures::Step(const Pointer& pointer) {
  lastPosition_ = pointer.position;
  switch (State) {
    case States::None:
      if (pointer.pressed) {
        TouchDownPos = pointer.position;
        State = States::RecentlyDown;
      }
      return GestureTypes::None;
    case States::RecentlyDown: {
      // A second finger drops the gesture, and a new press is needed to start another.
      if (pointer.touchCount > 1) {
        State = States::None;
        return GestureTypes::None;
      }
      engine::Vec2 d = TouchDelta();
      // With a stored 100, a travel of (6, -9) gives 117 and is a swipe up; equal dx and dy count
      // as horizontal.
      if (d.SqrLength() > SwipeRecogniseDistanceSquared) {
        State = States::SwipeRecognised;
        // Canvas y grows downwards, so a finger moving up has a negative dy.
        if (std::fabs(d.y) > std::fabs(d.x)) return d.y < 0 ? GestureTypes::SwipeUp : GestureTypes::SwipeDown;
        return d.x > 0 ? GestureTypes::SwipeRight : GestureTypes::SwipeLeft;
      }
      if (pointer.released) {
        State = States::None;
        return GestureTypes::Tap;
      }
      return GestureTypes::None;
    }
    case States::SwipeRecognised:
      if (pointer.released) State = States::None;
      return GestureTypes::None;
  }
  throw DataError("Unhandled finger/stylus state '" + std::to_string(static_cast<int>(State)) + "'");
}

}  // namespace popfall
