// Application-level state and events: quit, focus and pause, frame rate and quality settings.
#pragma once

#include <functional>
#include <vector>

#include "engine/core/math.h"

namespace engine {

class Engine;

// One per engine (engine.Service<Application>()). The backend reports window
// events here; the game registers callbacks (pause on focus loss) and sets quality.
class Application {
 public:
  static Application& Of(Engine& engine);

  void RequestQuit() { quitRequested_ = true; }
  bool quitRequested() const { return quitRequested_; }

  // focused: the window gained (true) or lost (false) keyboard focus.
  using FocusCallback = std::function<void(bool focused)>;
  // paused: the app was minimised / sent to the background (true) or came back.
  using PauseCallback = std::function<void(bool paused)>;
  int OnFocusChanged(FocusCallback callback);
  int OnPauseChanged(PauseCallback callback);
  void RemoveCallback(int id);

  // Backend side.
  void NotifyFocus(bool focused);
  void NotifyPause(bool paused);
  void NotifyWindowSize(Vec2 size) { windowSize_ = size; }

  bool focused() const { return focused_; }
  bool paused() const { return paused_; }
  Vec2 windowSize() const { return windowSize_; }

  // Frames per second the windowed loop aims for (30 or 60; 0 means follow vsync).
  void SetTargetFrameRate(int fps) { targetFrameRate_ = fps; }
  int targetFrameRate() const { return targetFrameRate_; }
  // Internal render resolution as a fraction of the window (0.25..1); lower is cheaper.
  void SetRenderScale(float scale) { renderScale_ = Clamp(scale, 0.25f, 1.0f); }
  float renderScale() const { return renderScale_; }
  void SetAntiAliasing(bool on) { antiAliasing_ = on; }
  bool antiAliasing() const { return antiAliasing_; }
  bool headless() const { return headless_; }
  void SetHeadless(bool headless) { headless_ = headless; }

 private:
  static float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
  struct Entry {
    int id;
    FocusCallback focus;
    PauseCallback pause;
  };
  std::vector<Entry> callbacks_;
  int nextId_ = 1;
  bool quitRequested_ = false;
  bool focused_ = true;
  bool paused_ = false;
  Vec2 windowSize_{};
  int targetFrameRate_ = 60;
  float renderScale_ = 1.0f;
  bool antiAliasing_ = true;
  bool headless_ = false;
};

}  // namespace engine
