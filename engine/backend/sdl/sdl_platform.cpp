// SDL start-up and shutdown, the window or off-screen surface, presentation and screenshots.
#include "engine/backend/sdl/sdl_platform.h"

#include <chrono>
#include <cmath>
#include <thread>

#include <SDL_image.h>

#include "engine/backend/sdl/sdl_gl_probe.h"
#include "engine/backend/sdl/sdl_platform_impl.h"
#include "engine/core/log.h"
#include "engine/engine.h"
#include "engine/gfx/graphics.h"
#include "engine/input/input.h"
#include "engine/platform/application.h"
#include "engine/res/resources.h"
#include "engine/text/font_set.h"

namespace engine {

using namespace sdl;

namespace {

// Keeps a portrait window inside the display's usable area, shrinking it evenly.
void FitToDisplay(int& w, int& h) {
  SDL_Rect usable;
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0) return;
  // The tighter side decides, with 8 percent of the usable height left free. For a 540 × 960
  // window on a usable 1366 × 768, the height gives 706.56 / 960 = 0.736, so the window becomes
  // 397 × 706.
  float limit = std::min(float(usable.w) / float(w), float(usable.h) * 0.92f / float(h));
  if (limit < 1) {
    w = std::max(90, int(float(w) * limit));
    h = std::max(160, int(float(h) * limit));
  }
}

std::optional<Image> LoadImageFile(const std::filesystem::path& file) {
  SurfacePtr loaded(IMG_Load(file.c_str()));
  if (!loaded) {
    Log::Error("Image could not be read: '" + file.string() + "': " + IMG_GetError());
    return std::nullopt;
  }
  SurfacePtr rgba(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0));
  if (!rgba) return std::nullopt;
  Image image(rgba->w, rgba->h);
  // Copied row by row, because the surface's pitch may be larger than width × 4.
  for (int y = 0; y < rgba->h; ++y)
    std::memcpy(image.Pixel(0, y), static_cast<Uint8*>(rgba->pixels) + y * rgba->pitch, size_t(rgba->w) * 4);
  return image;
}

// SDL copies the pixels into the window's icon, so the surface over them goes at once.
void SetWindowIcon(SDL_Window* window, const Image& icon) {
  SurfacePtr surface(SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(icon.rgba.data()), icon.width,
                                                        icon.height, 32, icon.width * 4, SDL_PIXELFORMAT_RGBA32));
  if (!surface) {
    Log::Warning(std::string("The window icon could not be set: ") + SDL_GetError());
    return;
  }
  SDL_SetWindowIcon(window, surface.get());
}

}  // namespace

// Teardown runs from the outside in. The audio device closes first so its callback can no longer
// run, then the engine lets go of its hooks into this object, and only then do the drawing
// objects, the window and SDL itself go. It also runs when Create fails halfway, so each step has
// to cope with parts that were never made.
SdlPlatform::Impl::~Impl() {
  if (audioDevice) SDL_CloseAudioDevice(audioDevice);
  Input::Of(engine).RemoveSource(inputSource);
  Graphics& graphics = Graphics::Of(engine);
  // A different backend installed in the meantime stays in place.
  if (graphics.backend() == owner) graphics.SetBackend(nullptr);
  Resources::Of(engine).SetImageLoader(nullptr);
  DropSurface();
  presenter.reset();
  window.reset();
  if (imgStarted) IMG_Quit();
  if (sdlStarted) SDL_Quit();
}

// Users go before what they use: the painter refers to the caches, the textures belong to the
// renderer, the renderer draws on the surface, and the surface borrows its pixels from
// surfaceMemory. Changing the order would leave one of them with a dangling pointer.
void SdlPlatform::Impl::DropSurface() {
  painter.reset();
  blitter.reset();
  text.reset();
  textures.reset();
  renderer.reset();
  surface.reset();
  surfaceMemory.reset();
}

// Rebuilds the whole drawing chain at the new size. The old chain is dropped first, so after an
// early failure there is no painter and Render does nothing until a later call succeeds.
bool SdlPlatform::Impl::MakeSurface(int w, int h, std::string& error) {
  DropSurface();
  w = std::max(1, w);
  h = std::max(1, h);
  // Four bytes a pixel without padding: 540 × 960 gives a pitch of 2160 and 2,073,600 bytes in
  // all.
  const int pitch = w * 4;
  surfaceMemory = sdl::AllocatePixels(size_t(pitch) * size_t(h));
  if (!surfaceMemory) return error = "off-screen surface: out of memory", false;
  surface.reset(SDL_CreateRGBSurfaceWithFormatFrom(surfaceMemory.get(), w, h, 32, pitch, SDL_PIXELFORMAT_ARGB8888));
  if (!surface) return error = std::string("off-screen surface: ") + SDL_GetError(), false;
  renderer.reset(SDL_CreateSoftwareRenderer(surface.get()));
  if (!renderer) return error = std::string("software renderer: ") + SDL_GetError(), false;
  textures = std::make_unique<TextureCache>(renderer.get(), Resources::Of(engine));
  // The text engine outlives surfaces: a resize keeps its fonts and drops only textures.
  if (!textEngine) textEngine = std::make_unique<TextEngine>(DefaultFontDirs(Resources::Of(engine).root()));
  text = std::make_unique<TextCache>(renderer.get(), *textEngine);
  blitter = std::make_unique<SpriteBlitter>(Resources::Of(engine));
  painter = std::make_unique<Painter>(renderer.get(), surface.get(), *textures, *text, *blitter);
  Graphics::Of(engine).SetSurfaceSize({float(w), float(h)});
  // The new surface holds no frame yet. Clearing these makes the next Render paint it whole, and
  // keeps Present from showing it before that.
  hasFrame = false;
  painted.reset();
  // Headless runs have no presenter, and then the surface alone is enough.
  return !presenter || presenter->Resize(w, h, error);
}

// The internal surface follows the window size times the render scale.
void SdlPlatform::Impl::FollowWindowSize() {
  if (!window) return;
  int ww = 0, wh = 0;
  SDL_GetWindowSize(window.get(), &ww, &wh);
  Application::Of(engine).NotifyWindowSize({float(ww), float(wh)});
  float scale = Application::Of(engine).renderScale();
  // A 540 × 960 window at scale 0.75 gets a 405 × 720 surface. The lower bound of 1 covers a
  // window that reports a size of zero.
  int w = std::max(1, int(std::lround(ww * scale))), h = std::max(1, int(std::lround(wh * scale)));
  // An unchanged size keeps the surface and its painted frame, so repeated window events cost no
  // full repaint.
  if (surface && surface->w == w && surface->h == h) return;
  std::string error;
  if (!MakeSurface(w, h, error)) Log::Error("Resize failed: " + error);
}

// Needs the window, and for the Auto choice also the probe's result in glRenderer. It settles on a
// choice first and then builds the presenter, so a failed Gpu attempt can fall through to the
// framebuffer branch. Only a failure there makes the whole call fail.
bool SdlPlatform::Impl::MakePresenter(std::string& error) {
  RendererChoice choice = options.renderer;
  std::string why = choice == RendererChoice::Auto ? "" : "forced";
  if (choice == RendererChoice::Auto) {
    if (!glRenderer) {
      choice = RendererChoice::Framebuffer, why = "no GL";
    } else {
      choice = IsSoftwareRasteriser(*glRenderer) ? RendererChoice::Framebuffer : RendererChoice::Gpu;
      // "llvmpipe (LLVM 15.0.6, 256 bits)" reads as llvmpipe: the rest does not fit the overlay.
      why = glRenderer->substr(0, glRenderer->find(" ("));
    }
  }
  if (choice == RendererChoice::Gpu) {
    presenter = MakeTexturePresenter(window.get(), error);
    // A forced choice that cannot be had still shows the game, through the framebuffer.
    if (!presenter) {
      Log::Warning("No accelerated renderer (" + error + "): presenting through the window framebuffer");
      choice = RendererChoice::Framebuffer, why = "gpu unavailable";
    }
  }
  if (choice == RendererChoice::Framebuffer) {
    // Without this SDL backs the window surface with a GL texture, the cost the framebuffer avoids.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    presenter = MakeFramebufferPresenter(window.get(), error);
    if (!presenter) return false;
  }
  presenterDescription = std::string(presenter->name()) + (why.empty() ? "" : " (" + why + ")");
  Log::Debug("Presenting through " + presenterDescription + (presenter->vsync() ? ", vsync" : ", paced by sleep"));
  return true;
}

// Each early return destroys impl, whose destructor undoes just the steps already taken. The hooks
// into graphics, resources and input are set last, once nothing can fail any more.
std::unique_ptr<SdlPlatform> SdlPlatform::Create(Engine& engine, const SdlOptions& options, std::string& error) {
  auto impl = std::make_unique<Impl>(engine, options);
  if (options.headless) {
    // SDL reads the driver hints while it initialises, so they have to be set before SDL_Init.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
  }
  // One pointer: touches are read as touches, and never doubled as mouse clicks.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
  // The probe runs before SDL starts here: its child must not share our display connection.
  if (!options.headless && options.renderer == RendererChoice::Auto) {
    double start = Now();
    impl->glRenderer = ProbeGlRenderer(3.0);
    Log::Debug("GL probe: " + impl->glRenderer.value_or("no answer") + " in " +
               std::to_string(int((Now() - start) * 1000)) + " ms");
  }
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return error = std::string("SDL: ") + SDL_GetError(), nullptr;
  // Recorded at once, so that a failure further down still shuts SDL down.
  impl->sdlStarted = true;
  impl->imgStarted = (IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) != 0;

  Application& app = Application::Of(engine);
  app.SetHeadless(options.headless);
  if (options.headless) {
    if (!impl->MakeSurface(options.width, options.height, error)) return nullptr;
  } else {
    int w = options.width, h = options.height;
    FitToDisplay(w, h);
    impl->window.reset(SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                                        SDL_WINDOW_RESIZABLE));
    if (!impl->window) return error = std::string("window: ") + SDL_GetError(), nullptr;
    if (options.icon.Valid()) SetWindowIcon(impl->window.get(), options.icon);
    // The presenter has to exist before FollowWindowSize makes the surface, because MakeSurface
    // passes the size on to it through Resize.
    if (!impl->MakePresenter(error)) return nullptr;
    SDL_SetWindowMinimumSize(impl->window.get(), 180, 320);
    impl->FollowWindowSize();
    // FollowWindowSize only logs its failures, so a surface that could not be made shows here as
    // null.
    if (!impl->surface) return error = "window surface could not be made", nullptr;
  }

  std::unique_ptr<SdlPlatform> platform(new SdlPlatform(std::move(impl)));
  // The Impl stays at the same address when its unique_ptr moves, so the input source can hold a
  // plain pointer to it until ~Impl removes that source.
  Impl* raw = platform->impl_.get();
  raw->owner = platform.get();
  Graphics::Of(engine).SetBackend(platform.get());
  Resources::Of(engine).SetImageLoader(LoadImageFile);
  raw->inputSource = Input::Of(engine).AddSource([raw](Input& input, uint64_t) { raw->PollEvents(input); });
  return platform;
}

SdlPlatform::SdlPlatform(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
SdlPlatform::~SdlPlatform() = default;

// Signs the frame, compares the signature with that of the frame already on the surface, and
// repaints only where they differ. Nothing reaches the window here: the changed areas pile up
// until Present takes them.
void SdlPlatform::Render(const DrawList& list, const RenderView& view) {
  Impl& m = *impl_;
  if (!m.painter) return;
  double start = Now();
  if (m.engine.time().frameCount % 120 == 0) m.textures->Prune();
  sdl::Painter& painter = *m.painter;
  FrameSignature next = SignFrame(list, view, &Resources::Of(m.engine), [&](const DrawItem& item) {
    return painter.PlaceText(list, item, view);
  });
  // Without a valid earlier frame there is nothing to compare with, so everything counts as
  // damaged.
  Damage damage = m.options.repaintAll || !m.hasFrame ? Damage{true, {}}
                                                      : FindDamage(m.painted ? &*m.painted : nullptr, next);
  m.lastPaint = PaintReport{};
  // The surface already shows this frame. The unshown state is left alone, because damage from an
  // earlier Render may still be waiting for Present.
  if (damage.None()) {
    m.lastPaint.seconds = Now() - start;
    return;
  }
  if (damage.full) {
    m.painter->Paint(list, view);
    m.lastPaint.pixels = next.surface.Area();
    // A whole repaint covers any rectangles collected before it, and later ones need not be
    // collected until the next present.
    m.unshownWhole = true;
    m.unshownDamage.clear();
  } else {
    for (const PixelRect& r : damage.rects) {
      m.painter->PaintRegion(list, view, r, next.items);
      m.lastPaint.pixels += r.Area();
      if (!m.unshownWhole) m.unshownDamage.push_back(r);
    }
  }
  // The pixel count summed above is read into the new report before the old one is overwritten.
  m.lastPaint = {true, damage.full, damage.rects.size(), m.lastPaint.pixels, Now() - start};
  // Moved only now, because PaintRegion above still reads next.items.
  m.painted = std::move(next);
  m.hasFrame = m.unshown = true;
}

Vec2 SdlPlatform::MeasureText(std::string_view text, float fontSize, float maxWidth, bool bold) {
  TextDraw style;
  style.fontSize = fontSize;
  style.maxWidth = maxWidth;
  style.bold = bold;
  return LayoutText(text, style).size;
}

TextMetrics SdlPlatform::LayoutText(std::string_view text, const TextDraw& style) {
  if (!impl_->text) return {};
  // Measured at the size asked, in the caller's units.
  return impl_->text->Measure(text, style, 1.0f);
}

bool SdlPlatform::Present() {
  Impl& m = *impl_;
  if (!m.window || !m.presenter || !m.hasFrame || !m.unshown) return false;
  // Frames painted since the last present may have damaged many places: past a few, send it all.
  if (!m.unshownWhole) m.unshownDamage = MergeRects(std::move(m.unshownDamage), DamageLimits{}.maxRects);
  std::span<const PixelRect> damage;
  // An empty span tells the presenter to send the whole frame, so it stays empty when everything
  // is unshown.
  if (!m.unshownWhole) damage = m.unshownDamage;
  m.presenter->Present(m.surface.get(), damage, Application::Of(m.engine).antiAliasing());
  m.unshownDamage.clear();
  m.unshown = m.unshownWhole = false;
  return true;
}

const std::string& SdlPlatform::presenterDescription() const { return impl_->presenterDescription; }
bool SdlPlatform::presenterHasVsync() const { return impl_->presenter && impl_->presenter->vsync(); }
const PaintReport& SdlPlatform::lastPaint() const { return impl_->lastPaint; }

PixelMemoryReport SdlPlatform::pixelMemory() const {
  const Impl& m = *impl_;
  PixelMemoryReport r;
  if (m.surface) r.surface = size_t(m.surface->pitch) * size_t(m.surface->h);
  if (m.text) r.textBlocks = m.text->CachedBytes();
  if (m.blitter) r.scaledSprites = m.blitter->CachedBytes();
  if (m.textures) r.textures = m.textures->CachedBytes();
  r.images = Resources::Of(m.engine).ImageBytes();
  return r;
}

// Reads the drawing surface rather than the window, so it also works headless and for frames that
// were never presented. At a reduced render scale the picture has the surface's size, not the
// window's.
bool SdlPlatform::SaveScreenshot(const std::string& path, std::string& error) {
  if (!impl_->surface || !impl_->hasFrame) return error = "no frame has been drawn", false;
  if (IMG_SavePNG(impl_->surface.get(), path.c_str()) != 0) return error = IMG_GetError(), false;
  return true;
}

Vec2 SdlPlatform::surfaceSize() const {
  return impl_->surface ? Vec2{float(impl_->surface->w), float(impl_->surface->h)} : Vec2{};
}

// The clock's starting point is arbitrary, so only differences between two calls mean anything.
double SdlPlatform::Now() {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

void SdlPlatform::Sleep(double seconds) {
  if (seconds > 0) std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

void SdlPlatform::WaitForEvent(double seconds) {
  // Anything under a millisecond would truncate to a timeout of 0, which does not wait at all:
  // 0.0004 s becomes 1 ms instead.
  if (seconds > 0) SDL_WaitEventTimeout(nullptr, std::max(1, int(seconds * 1000)));
}

}  // namespace engine
