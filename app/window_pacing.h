// What a window frame does after its logic: present what changed, note the times, wait for the next.
#pragma once

#include "app/frame_stats.h"

namespace engine {
class Application;
class Engine;
struct Time;
class SdlPlatform;
}  // namespace engine

namespace popfall {

class WindowPacing {
 public:
  // Adds the frame counts to the state dump as "window".
  WindowPacing(engine::SdlPlatform& platform, engine::Engine& engine);

  // start: when the pass began (before input); logicEnd: when its logic frames were done;
  // drew: whether a frame's draw hooks ran; untilNextLogic: seconds from start until the
  // next logic frame is due, which no wait cuts short. Returns when the next pass should begin.
  void EndFrame(double start, double logicEnd, bool drew, double untilNextLogic);

  // After this many frames in a row with nothing new on screen the loop waits for input
  // instead of sleeping a frame: a still screen costs next to nothing, and a touch still
  // wakes it at once.
  static constexpr int STILL_FRAMES_BEFORE_IDLE = 30;
  static constexpr int IDLE_FRAME_RATE = 20;
  // The app in the background, or a still screen while the game's clock stands (paused).
  static constexpr int PAUSED_FRAME_RATE = 10;

 private:
  engine::SdlPlatform& platform_;
  engine::Application& app_;
  const engine::Time& time_;
  FrameStats& stats_;
  double lastStart_ = 0;
  int stillFrames_ = 0;
};

}  // namespace popfall
