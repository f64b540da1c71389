// Raw input events as backends and input scripts deliver them, in canvas pixels.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "engine/core/math.h"

namespace engine {

// The keys the desktop game reads; anything else is ignored by the backends.
// SecondaryButton is the mouse's right button: a button, not a pointer.
enum class Key : uint8_t { Left, Right, Up, Down, Space, Enter, F3, F5, SecondaryButton, Q, Digit1, Digit2, Digit3, Digit4, PageUp, PageDown, COUNT };

std::string_view KeyName(Key key);
std::optional<Key> ParseKey(std::string_view name);

// The window's focus and minimising travel with the input too: they pause the
// game, so a recording must carry them to the frame they happened on.
enum class InputEventType : uint8_t {
  PointerDown, PointerMove, PointerUp, PointerCancel, Back, KeyDown, KeyUp,
  FocusLost, FocusGained, Minimized, Restored,
};

struct InputEvent {
  InputEventType type = InputEventType::PointerDown;
  Vec2 position{};  // canvas pixels, for pointer events
  Key key = Key::Space;  // for key events

  static InputEvent Down(Vec2 p) { return {InputEventType::PointerDown, p, Key::Space}; }
  static InputEvent Move(Vec2 p) { return {InputEventType::PointerMove, p, Key::Space}; }
  static InputEvent Up(Vec2 p) { return {InputEventType::PointerUp, p, Key::Space}; }
  static InputEvent Cancel(Vec2 p) { return {InputEventType::PointerCancel, p, Key::Space}; }
  static InputEvent BackKey() { return {InputEventType::Back, {}, Key::Space}; }
  static InputEvent KeyPress(Key k) { return {InputEventType::KeyDown, {}, k}; }
  static InputEvent KeyRelease(Key k) { return {InputEventType::KeyUp, {}, k}; }
  static InputEvent Focus(bool gained) { return {gained ? InputEventType::FocusGained : InputEventType::FocusLost, {}, Key::Space}; }
  static InputEvent Minimize(bool minimized) { return {minimized ? InputEventType::Minimized : InputEventType::Restored, {}, Key::Space}; }
  bool operator==(const InputEvent&) const = default;
};

}  // namespace engine
