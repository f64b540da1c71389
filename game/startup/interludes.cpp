// The timed interludes.
#include "game/startup/interludes.h"

#include "engine/core/log.h"
#include "engine/device/device.h"
#include "engine/engine.h"
#include "engine/input/input.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "engine/time/time.h"
#include "engine/ui/ui_image.h"
#include "game/startup/logo_movie.h"

namespace popfall {
namespace {

// Runs the short start-up scenes as coroutines: each Start launches one sequence that waits, fades
// or plays, then loads the scene its component names. Where a tap can shorten the scene, Update
// runs beside the sequence and only records the tap in skip_, which the waits read. Time is
// counted in unscaled seconds, so the game's time scale does not change how long a scene lasts.
// The branches that have nothing to play or show load the next scene too.
constexpr engine::Color CLEAR_BLACK{0, 0, 0, 0};

bool Tapped(engine::Engine& e) {
  const engine::Input& input = engine::Input::Of(e);
  return input.PointerBegan() || input.GetKeyDown(engine::Key::Space) || input.GetKeyDown(engine::Key::Enter);
}

// `skip` is read through the pointer again after each frame, so a tap recorded during the wait
// ends it. If it is already set, the wait returns without taking a frame. Null means the wait
// cannot be cut short.
engine::Sequence RealWait(engine::Component& owner, float seconds, const bool* skip) {
  float elapsed = 0;
  while (elapsed < seconds && !(skip && *skip)) {
    co_await engine::NextFrame();
    elapsed += owner.time().unscaledDeltaTime;
  }
}

}  // namespace

// A null image ends the fade at once, so scenes without a background simply go on. The min stops
// the last, overlong frame at `to`: 0.52 of 0.5 seconds counts as 1.
engine::Sequence FadeImage(engine::UIImage* image, engine::Color from, engine::Color to, float seconds) {
  if (!image) co_return;
  float elapsed = 0;
  image->color = from;
  while (elapsed < seconds) {
    co_await engine::NextFrame();
    elapsed += image->time().unscaledDeltaTime;
    image->color = engine::Color::Lerp(from, to, std::min(1.0f, elapsed / seconds));
  }
}

void QelvoCustomCinematic::Start() { StartSequence(Run(), "custom intro"); }

engine::Sequence QelvoCustomCinematic::Run() {
  if (CustomIntroMovieName.empty() || !movie) {
    engine::Log::Error("CustomIntroMovieName is undefined");
    world().LoadScene(nextScene);
    co_return;
  }
  engine::Log::Info("Playing custom movie: " + CustomIntroMovieName);
  co_await RealWait(*this, 0.5f, nullptr);
  // A movie that cannot be played costs only the log line and the waits around it; the next scene
  // still loads.
  if (movie->Play(CustomIntroMovieName, backgroundMovieColor, [] {}))
    while (movie->IsPlaying()) co_await engine::NextFrame();
  else
    engine::Log::Error("No animation named '" + CustomIntroMovieName + "'");
  co_await RealWait(*this, 0.7f, nullptr);
  world().LoadScene(nextScene);
}

void QelvoPrompt::Start() { StartSequence(Run(), "prompt"); }

// The flag is kept once set, so a tap during the opening wait or the first fade also cancels the
// hold that follows. The fades themselves always run their full time.
void QelvoPrompt::Update() { skip_ |= Tapped(engine()); }

engine::Sequence QelvoPrompt::Run() {
  if (backgroundImage) backgroundImage->color = engine::Color::Black();
  co_await RealWait(*this, 0.5f, &skip_);
  co_await FadeImage(backgroundImage, engine::Color::Black(), CLEAR_BLACK, 0.5f);
  co_await RealWait(*this, holdSeconds, &skip_);
  co_await FadeImage(backgroundImage, CLEAR_BLACK, engine::Color::Black(), 0.5f);
  world().LoadScene(nextScene);
  engine::Log::Info("Banner done");
}

// Asked when the interlude starts, once the scene that builds it has given it its banner slot.
void BannerOnLoad::Start() { StartSequence(Run(), "banner"); }

void BannerOnLoad::Update() { skip_ |= Tapped(engine()); }

engine::Sequence BannerOnLoad::Run() {
  const bool reachable = engine().Service<engine::Device>().IsNetworkReachable();
  // The order matters: ShowBanner acts and is asked last, only when the network, the slot and a
  // loaded banner are all there.
  if (!reachable || !banner || !banner->CanShowBanner() || !banner->ShowBanner()) {
    // Nothing to show: our own logo, no wait, no fade; the interlude costs the player nothing.
    engine::Log::Info("Skipping banner");
    if (offlineLogoQelvo) offlineLogoQelvo->SetActive(true);
    world().LoadScene(NextScene);
    co_return;
  }
  showing_ = true;
  engine().trace().Emit("ad", {{"kind", "banner"}, {"phase", "shown"}});
  co_await FadeImage(backgroundImage, engine::Color::Black(), CLEAR_BLACK, fadeSeconds);
  engine::Log::Info("Showing banner for " + std::to_string(static_cast<int>(bannerSeconds)) + " secs");
  co_await Hold();
  // The banner leaves with the hold: the fade to black is the interlude's own.
  HideShownBanner();
  co_await FadeImage(backgroundImage, CLEAR_BLACK, engine::Color::Black(), fadeSeconds);
  world().LoadScene(NextScene);
  engine::Log::Info("Banner done");
}

engine::Sequence BannerOnLoad::Hold() { co_await RealWait(*this, bannerSeconds, &skip_); }

void BannerOnLoad::StartWaiting() {
  engine::Log::Info("Waiting for 5 secs banner");
  StartSequence(Hold(), "banner wait");
}

// showing_ makes this safe to call twice: after the normal hide in Run, the call from OnDisable
// neither hides nor traces again.
void BannerOnLoad::HideShownBanner() {
  if (banner && showing_) {
    banner->HideBanner();
    engine().trace().Emit("ad", {{"kind", "banner"}, {"phase", "hidden"}});
  }
  showing_ = false;
}

// Covers a scene that is switched off during the hold, before Run reaches its own hide.
void BannerOnLoad::OnDisable() { HideShownBanner(); }

}  // namespace popfall
