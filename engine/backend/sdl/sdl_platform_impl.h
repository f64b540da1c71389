// The SDL backend's private state (internal: includes SDL).
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/backend/sdl/sdl_draw.h"
#include "engine/backend/sdl/sdl_handles.h"
#include "engine/backend/sdl/sdl_platform.h"
#include "engine/backend/sdl/sdl_presenter.h"
#include "engine/backend/sdl/sdl_surface_memory.h"
#include "engine/gfx/damage.h"

namespace engine {

class Input;

struct SdlPlatform::Impl {
  Impl(Engine& e, SdlOptions o) : engine(e), options(std::move(o)) {}
  ~Impl();

  bool MakeSurface(int w, int h, std::string& error);
  bool MakePresenter(std::string& error);
  void DropSurface();
  void FollowWindowSize();
  void PollEvents(Input& input);
  void HandleWindowEvent(const SDL_WindowEvent& e, Input& input);

  Engine& engine;
  SdlOptions options;
  SdlPlatform* owner = nullptr;
  bool sdlStarted = false, imgStarted = false;

  sdl::WindowPtr window;
  std::optional<std::string> glRenderer;       // the display's GL renderer, when probed
  std::unique_ptr<sdl::Presenter> presenter;  // shows the drawn surface in the window
  std::string presenterDescription;
  sdl::PixelMemory surfaceMemory;   // the pixels of `surface`, which only borrows them
  sdl::SurfacePtr surface;          // every frame is drawn here, headless or not
  sdl::RendererPtr renderer;        // software renderer onto `surface`
  std::unique_ptr<sdl::TextureCache> textures;
  std::unique_ptr<TextEngine> textEngine;
  std::unique_ptr<sdl::TextCache> text;
  std::unique_ptr<sdl::SpriteBlitter> blitter;
  std::unique_ptr<sdl::Painter> painter;
  bool hasFrame = false;

  // The painted frame in brief, and what changed on the surface since the last present.
  std::optional<FrameSignature> painted;
  std::vector<PixelRect> unshownDamage;
  bool unshownWhole = false;  // the whole surface awaits presenting
  bool unshown = false;       // something awaits presenting
  PaintReport lastPaint;

  int inputSource = 0;
  bool mouseDown = false;
  std::optional<SDL_FingerID> finger;

  SDL_AudioDeviceID audioDevice = 0;
  AudioCallback audioCallback;
  int audioRate = 48000;
};

}  // namespace engine
