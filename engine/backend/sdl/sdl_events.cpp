// SDL events into the engine: pointer (mouse or first touch) in canvas pixels, keys, window state.
#include <cmath>

#include "engine/backend/sdl/sdl_platform_impl.h"
#include "engine/engine.h"
#include "engine/gfx/letterbox.h"
#include "engine/input/input.h"
#include "engine/platform/application.h"

namespace engine {

namespace {

// Keys without a mapping give nullopt and are ignored by the caller. Both Enter keys share one
// value, so the rest of the input code cannot tell them apart.
std::optional<Key> MapKey(SDL_Keycode key) {
  switch (key) {
    case SDLK_LEFT: return Key::Left;
    case SDLK_RIGHT: return Key::Right;
    case SDLK_UP: return Key::Up;
    case SDLK_DOWN: return Key::Down;
    case SDLK_SPACE: return Key::Space;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return Key::Enter;
    case SDLK_F3: return Key::F3;
    case SDLK_F5: return Key::F5;
    case SDLK_q: return Key::Q;
    case SDLK_1: return Key::Digit1;
    case SDLK_2: return Key::Digit2;
    case SDLK_3: return Key::Digit3;
    case SDLK_4: return Key::Digit4;
    case SDLK_PAGEUP: return Key::PageUp;
    case SDLK_PAGEDOWN: return Key::PageDown;
    default: return std::nullopt;
  }
}

}  // namespace

// Focus and minimising go through the input queue, so --record keeps them with their frame.
void SdlPlatform::Impl::HandleWindowEvent(const SDL_WindowEvent& e, Input& input) {
  switch (e.event) {
    case SDL_WINDOWEVENT_FOCUS_GAINED: input.Feed(InputEvent::Focus(true)); break;
    case SDL_WINDOWEVENT_FOCUS_LOST: input.Feed(InputEvent::Focus(false)); break;
    case SDL_WINDOWEVENT_MINIMIZED: input.Feed(InputEvent::Minimize(true)); break;
    case SDL_WINDOWEVENT_RESTORED:
    // Maximising also ends a minimised state, so it feeds the same event as a restore.
    case SDL_WINDOWEVENT_MAXIMIZED: input.Feed(InputEvent::Minimize(false)); break;
    case SDL_WINDOWEVENT_SIZE_CHANGED: FollowWindowSize(); break;
    // The window system forgot what was shown: the next present sends the whole frame.
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_EXPOSED: unshown = unshownWhole = true; break;
    default: break;
  }
}

// Drains SDL's queue into `input`. One pointer exists at a time: mouseDown and finger exclude each
// other, and whichever began the press owns it until its release or a cancel.
void SdlPlatform::Impl::PollEvents(Input& input) {
  // The render scale may have changed since the last frame.
  FollowWindowSize();
  // Size and letterbox are taken once per call, and the pointer positions in the loop below are
  // all mapped with them.
  Vec2 windowSize = Application::Of(engine).windowSize();
  Letterbox box = Letterbox::Fit(windowSize);
  auto toCanvas = [&](float x, float y) { return box.SurfaceToCanvas({x, y}); };

  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_QUIT: Application::Of(engine).RequestQuit(); break;
      case SDL_WINDOWEVENT: HandleWindowEvent(e.window, input); break;
      case SDL_MOUSEBUTTONDOWN:
        // SDL can also report touches as mouse events under SDL_TOUCH_MOUSEID. Skipping those
        // keeps one tap from arriving twice, as the finger events are handled below.
        if (e.button.button == SDL_BUTTON_RIGHT && e.button.which != SDL_TOUCH_MOUSEID)
          input.Feed(InputEvent::KeyPress(Key::SecondaryButton));
        if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID && !finger && !mouseDown) {
          mouseDown = true;
          input.Feed(InputEvent::Down(toCanvas(float(e.button.x), float(e.button.y))));
        }
        break;
      case SDL_MOUSEMOTION:
        // Motion is passed on only during a press, so hovering feeds nothing.
        if (mouseDown && e.motion.which != SDL_TOUCH_MOUSEID)
          input.Feed(InputEvent::Move(toCanvas(float(e.motion.x), float(e.motion.y))));
        break;
      case SDL_MOUSEBUTTONUP:
        if (e.button.button == SDL_BUTTON_RIGHT && e.button.which != SDL_TOUCH_MOUSEID)
          input.Feed(InputEvent::KeyRelease(Key::SecondaryButton));
        // A release whose press was ignored, for example because a finger was down, finds
        // mouseDown false and feeds no Up.
        if (e.button.button == SDL_BUTTON_LEFT && mouseDown) {
          mouseDown = false;
          input.Feed(InputEvent::Up(toCanvas(float(e.button.x), float(e.button.y))));
        }
        break;
      case SDL_FINGERDOWN:
        // Further fingers are ignored while the first is down.
        if (!finger && !mouseDown) {
          finger = e.tfinger.fingerId;
          // Finger positions are fractions of the window, so they are scaled to its size first:
          // 0.5 of a width of 1080 is 540.
          input.Feed(InputEvent::Down(toCanvas(e.tfinger.x * windowSize.x, e.tfinger.y * windowSize.y)));
        }
        break;
      case SDL_FINGERMOTION:
        // An empty finger equals no id, so motion from untracked fingers is dropped.
        if (finger == e.tfinger.fingerId)
          input.Feed(InputEvent::Move(toCanvas(e.tfinger.x * windowSize.x, e.tfinger.y * windowSize.y)));
        break;
      case SDL_FINGERUP:
        if (finger == e.tfinger.fingerId) {
          finger.reset();
          input.Feed(InputEvent::Up(toCanvas(e.tfinger.x * windowSize.x, e.tfinger.y * windowSize.y)));
        }
        break;
      case SDL_KEYDOWN:
        // Auto-repeat is dropped, so a held key feeds a single press.
        if (e.key.repeat) break;
        // Escape and the Android back button act on the press alone; MapKey knows neither, so
        // their release feeds nothing.
        if (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK) {
          input.Feed(InputEvent::BackKey());
        } else if (auto key = MapKey(e.key.keysym.sym)) {
          input.Feed(InputEvent::KeyPress(*key));
        }
        break;
      case SDL_KEYUP:
        if (auto key = MapKey(e.key.keysym.sym)) input.Feed(InputEvent::KeyRelease(*key));
        break;
      default: break;
    }
  }
  // A window that loses focus mid-drag never sends the release: cancel it.
  if (window && (mouseDown || finger) && !(SDL_GetWindowFlags(window.get()) & SDL_WINDOW_INPUT_FOCUS)) {
    // With the state cleared, a release that still arrives later is ignored, and the next press
    // can start a new pointer.
    mouseDown = false;
    finger.reset();
    input.Feed(InputEvent::Cancel(input.pointerPosition()));
  }
}

}  // namespace engine
