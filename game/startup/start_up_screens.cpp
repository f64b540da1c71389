// The logo sequence.
#include "game/startup/start_up_screens.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/device/device.h"
#include "engine/engine.h"
#include "engine/input/input.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "engine/time/time.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "game/services/agreement_state.h"
#include "game/startup/logo_movie.h"
#include "game/startup/qelvo_popup.h"

namespace popfall {

// Runs the launch logos as one coroutine: a short wait, a movie chosen by screen shape, then the
// logo screens in list order, and at the end a load of the next scene or the agreement. Update
// runs beside it and steers it through shared state: it stops a playing movie directly, and
// otherwise raises skip, which Wait and Fade poll every frame. currentScreen tells Update whether
// the logo on show accepts a tap. The coroutine lowers skip between stages, so a tap meant for one
// stage does not cut the next.
std::string QelvoStartUpScreenManager::MovieFor(float aspect) const {
  return aspect <= NARROW_ASPECT ? QelvoLogoMovieFileName : iPadQelvoLogoMovieFileName;
}

void QelvoStartUpScreenManager::Start() { StartSequence(Run(), "logos"); }

void QelvoStartUpScreenManager::Update() {
  const engine::Input& input = engine::Input::Of(engine());
  if (input.PointerBegan() || input.GetKeyDown(engine::Key::Space) || input.GetKeyDown(engine::Key::Enter) ||
      input.BackPressed()) {
    // A tap on a playing movie only stops it and leaves skip alone. With no current screen the tap
    // ends the wait in progress; a screen with tapToSkip off ignores it.
    if (movie && movie->IsPlaying())
      movie->Stop();
    else if (!currentScreen || currentScreen->tapToSkip)
      skip = true;
  }
}

engine::Sequence QelvoStartUpScreenManager::Wait(float seconds, bool skippable) {
  float elapsed = 0;
  while (elapsed < seconds && !(skippable && skip)) {
    co_await engine::NextFrame();
    elapsed += time().unscaledDeltaTime;
  }
}

engine::Sequence QelvoStartUpScreenManager::Run() {
  if (skipIntro) {
    engine::Log::Info("--skip-intro: no logos");
    LoadNext();
    co_return;
  }
  co_await Wait(startWait, true);
  const engine::Device& device = engine().Service<engine::Device>();
  // The casts keep the fraction: 1080 by 1920 gives 0.5625, which still counts as narrow, where
  // integer division would give 0. A height of 0 is read as 1.
  const float aspect = static_cast<float>(device.ScreenWidth()) / static_cast<float>(std::max(1, device.ScreenHeight()));
  engine::Log::Info("Screen aspect " + std::to_string(aspect));
  const std::string name = MovieFor(aspect);
  bool played = false;
  if (name.empty()) {
    // Without a movie the logo screens still follow: a launch never stops on a black screen.
    engine::Log::Error("QelvoLogoMovieFileName is undefined");
  } else if (movie && movie->Play(name, backgroundMovieColor, [] {})) {
    engine::Log::Info("Playing intro movie: " + name);
    played = true;
  } else {
    engine::Log::Error("No logo animation named '" + name + "'; going on to the logo screens");
  }
  // played is true only after a successful Play, so movie is not null in this branch.
  if (played) {
    while (movie->IsPlaying()) co_await engine::NextFrame();
    skip = false;
    co_await Wait(afterMovieWait, true);
  }
  // A tap during the opening or after-movie wait may have left skip raised; the first logo would
  // then lose its fades and its hold.
  skip = false;
  if (QelvoStartUpScreens.empty()) engine::Log::Error("No QelvoStartUpScreen in the list!");
  for (QelvoStartUpScreen* screen : QelvoStartUpScreens) {
    if (!screen || screen->shown) continue;
    co_await ShowScreen(screen);
  }
  LoadNext();
}

engine::Sequence QelvoStartUpScreenManager::ShowScreen(QelvoStartUpScreen* screen) {
  currentScreen = screen;
  screen->gameObject().SetActive(true);
  screen->shown = true;
  if (screen->fadeOut) co_await Fade(screen, screen->fadeColor, engine::Color::White());
  engine::Log::Info("showing company logo");
  // skip stays raised from the fade-in on, so one tap drops the hold and the fade back together.
  if (!skip) co_await Wait(holdSeconds, true);
  if (!skip && screen->fadeOut) co_await Fade(screen, engine::Color::White(), screen->fadeColor);
  skip = false;
  screen->gameObject().SetActive(false);
  currentScreen = nullptr;
}

engine::Sequence QelvoStartUpScreenManager::Fade(QelvoStartUpScreen* screen, engine::Color from, engine::Color to) {
  if (!screen->image) co_return;
  screen->image->color = from;
  // One frame shows the starting colour before any time is counted.
  co_await engine::NextFrame();
  float elapsed = 0;
  // A fadeTime of 0 never enters the loop, so the division below cannot meet it. At 0.15 s, 0.06 s
  // elapsed gives a blend of 0.4.
  while (elapsed < screen->fadeTime && !skip) {
    elapsed += time().unscaledDeltaTime;
    screen->image->color = engine::Color::Lerp(from, to, std::min(1.0f, elapsed / screen->fadeTime));
    co_await engine::NextFrame();
  }
  // A skipped fade also lands exactly on its end colour.
  screen->image->color = to;
}

void QelvoStartUpScreenManager::LoadNext() {
  const bool accepted = AgreementAccepted();
  world().LoadScene(accepted ? nextScene : privacyPolicyScene);
}

QelvoStartUpScreen* QelvoStartUpScreenManager::AddScreen() {
  engine::GameObject* object = world().CreateObject("QelvoStartUpScreen", &gameObject());
  // Stays hidden until ShowScreen activates it. The template's image is not copied, and Fade
  // returns at once while image is null.
  object->SetActive(false);
  auto* screen = object->AddComponent<QelvoStartUpScreen>();
  screen->tapToSkip = screenTemplate.tapToSkip;
  screen->fadeOut = screenTemplate.fadeOut;
  screen->fadeTime = screenTemplate.fadeTime;
  screen->fadeColor = screenTemplate.fadeColor;
  QelvoStartUpScreens.push_back(screen);
  return screen;
}

void QelvoStartUpScreenManager::DeleteScreen() {
  if (QelvoStartUpScreens.empty()) {
    engine::Log::Info("deleted 0");
    return;
  }
  QelvoStartUpScreen* last = QelvoStartUpScreens.back();
  QelvoStartUpScreens.pop_back();
  if (!last) {
    engine::Log::Info("deleted null");
    return;
  }
  world().Destroy(&last->gameObject());
  engine::Log::Info("deleted last");
}

}  // namespace popfall
