// The short timed scenes between the logos and the game: a custom intro
// animation, a prompt over a background, and the banner interlude that shows a
// house ad in its banner slot (or our offline logo when it cannot).
#pragma once

#include <string>

#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "game/startup/start_up_tuning.h"

namespace engine {
class GameObject;
class UIImage;
}  // namespace engine

namespace popfall {

class LogoMovie;

// What the banner interlude asks of the display-ad service.
class BannerSlot {
 public:
  virtual ~BannerSlot() = default;
  virtual bool CanShowBanner() const = 0;
  // Shows a loaded banner; false when there is none.
  virtual bool ShowBanner() = 0;
  virtual void HideBanner() = 0;
};

class QelvoCustomCinematic : public engine::Component {
 public:
  std::string CustomIntroMovieName;
  std::string nextScene;
  engine::Color backgroundMovieColor = engine::Color::Black();
  LogoMovie* movie = nullptr;
  void Start() override;

 private:
  engine::Sequence Run();
};

// A background that fades in from black, holds, and fades out; a tap ends the hold.
class QelvoPrompt : public engine::Component {
 public:
  float holdSeconds = 3;
  engine::UIImage* backgroundImage = nullptr;
  std::string nextScene;
  void Start() override;
  void Update() override;

 private:
  engine::Sequence Run();
  bool skip_ = false;
};

class BannerOnLoad : public engine::Component {
 public:
  float bannerSeconds = STARTUP_DEFAULTS.bannerSeconds;
  float fadeSeconds = STARTUP_DEFAULTS.fadeSeconds;
  std::string NextScene;
  engine::UIImage* backgroundImage = nullptr;
  engine::GameObject* offlineLogoQelvo = nullptr;
  BannerSlot* banner = nullptr;

  void Start() override;
  void Update() override;
  void OnDisable() override;
  // Starts the banner's wait at once.
  void StartWaiting();

 private:
  engine::Sequence Run();
  engine::Sequence Hold();
  void HideShownBanner();
  bool skip_ = false;
  bool showing_ = false;
};

// Fades `image` from one colour to another over real seconds.
engine::Sequence FadeImage(engine::UIImage* image, engine::Color from, engine::Color to, float seconds);

}  // namespace popfall
