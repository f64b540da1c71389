// The two presenters: a streaming texture on the window's renderer, and blits into the window surface.
#include "engine/backend/sdl/sdl_presenter.h"

#include <vector>

#include "engine/core/log.h"

namespace engine::sdl {

namespace {

// Brings the drawn surface to the window in one of two ways, each behind the Presenter interface
// and made by its own factory function. One uploads into a streaming texture and lets an
// accelerated renderer scale it to the window; the other copies on the CPU into the window's own
// surface. Both take damage in frame pixels and read an empty list as the whole frame. Resize must
// come before the first Present, since the texture is created there.
SDL_Rect ToSdl(const PixelRect& r) { return {r.x0, r.y0, r.Width(), r.Height()}; }

class TexturePresenter : public Presenter {
 public:
  explicit TexturePresenter(RendererPtr renderer, bool vsync) : renderer_(std::move(renderer)), vsync_(vsync) {}

  bool Resize(int w, int h, std::string& error) override {
    // A new texture starts with undefined contents, so the first Present after a resize has to
    // send the whole frame.
    texture_.reset(SDL_CreateTexture(renderer_.get(), SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, w, h));
    if (!texture_) return error = std::string("window texture: ") + SDL_GetError(), false;
    return true;
  }

  void Present(SDL_Surface* frame, std::span<const PixelRect> damage, bool smooth) override {
    if (!texture_) return;
    SDL_SetTextureScaleMode(texture_.get(), smooth ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    if (damage.empty()) {
      SDL_UpdateTexture(texture_.get(), nullptr, frame->pixels, frame->pitch);
    } else {
      // Only the damaged rows and columns travel to the texture.
      for (const PixelRect& r : damage) {
        SDL_Rect rect = ToSdl(r);
        // Address of the rectangle's top left pixel: with a pitch of 2160, a rectangle at x 10, y
        // 3 starts at byte 3 × 2160 + 10 × 4 = 6520.
        const auto* first = static_cast<const Uint8*>(frame->pixels) + r.y0 * frame->pitch + r.x0 * 4;
        SDL_UpdateTexture(texture_.get(), &rect, first, frame->pitch);
      }
    }
    SDL_SetRenderDrawColor(renderer_.get(), 0, 0, 0, 255);
    // The back buffer is not preserved from one present to the next, so even a small damage
    // redraws the full window from the texture.
    SDL_RenderClear(renderer_.get());
    SDL_RenderCopy(renderer_.get(), texture_.get(), nullptr, nullptr);
    SDL_RenderPresent(renderer_.get());
  }

  bool vsync() const override { return vsync_; }
  const char* name() const override { return "gpu"; }

 private:
  RendererPtr renderer_;
  TexturePtr texture_;
  bool vsync_;
};

class FramebufferPresenter : public Presenter {
 public:
  // The window is only borrowed and has to outlive the presenter.
  explicit FramebufferPresenter(SDL_Window* window) : window_(window) {}

  bool Resize(int, int, std::string&) override { return true; }  // the window surface follows the window

  void Present(SDL_Surface* frame, std::span<const PixelRect> damage, bool) override {
    // Fetched each time: a resize replaces the window surface.
    SDL_Surface* target = SDL_GetWindowSurface(window_);
    if (!target) {
      if (!warned_) Log::Error(std::string("Window surface unavailable: ") + SDL_GetError());
      warned_ = true;
      return;
    }
    // The frame's format has an alpha channel, which SDL would blend by default; the pixels are to
    // be copied as they are.
    SDL_SetSurfaceBlendMode(frame, SDL_BLENDMODE_NONE);
    // The damage is ignored here, because its rectangles do not match the window's pixels once the
    // sizes differ.
    if (target->w != frame->w || target->h != frame->h) {
      // A reduced render scale: stretch the whole frame.
      SDL_BlitScaled(frame, nullptr, target, nullptr);
      SDL_UpdateWindowSurface(window_);
      return;
    }
    if (damage.empty()) {
      SDL_BlitSurface(frame, nullptr, target, nullptr);
      SDL_UpdateWindowSurface(window_);
      return;
    }
    rects_.clear();
    for (const PixelRect& r : damage) {
      // SDL writes the clipped result back into the destination rectangle, so it gets a copy of
      // its own.
      SDL_Rect rect = ToSdl(r), dest = rect;
      SDL_BlitSurface(frame, &rect, target, &dest);
      rects_.push_back(rect);
    }
    SDL_UpdateWindowSurfaceRects(window_, rects_.data(), int(rects_.size()));
  }

  bool vsync() const override { return false; }
  const char* name() const override { return "framebuffer"; }

 private:
  SDL_Window* window_;
  std::vector<SDL_Rect> rects_;
  bool warned_ = false;
};

}  // namespace

std::unique_ptr<Presenter> MakeTexturePresenter(SDL_Window* window, std::string& error) {
  RendererPtr renderer(SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC));
  if (!renderer) return error = std::string("accelerated renderer: ") + SDL_GetError(), nullptr;
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(renderer.get(), &info);
  // Vsync is a request the driver may not grant, so the flag is read back. The zeroed info means a
  // failed query counts as no vsync.
  return std::make_unique<TexturePresenter>(std::move(renderer), (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0);
}

std::unique_ptr<Presenter> MakeFramebufferPresenter(SDL_Window* window, std::string& error) {
  if (!SDL_GetWindowSurface(window)) return error = std::string("window surface: ") + SDL_GetError(), nullptr;
  return std::make_unique<FramebufferPresenter>(window);
}

}  // namespace engine::sdl
