// The first scene of a launch: the logo animation, then the fading logo
// screens, then the agreement (when it is not accepted) or the next scene.
// Any tap or key skips what is showing.
#pragma once

#include "game/startup/start_up_tuning.h"

#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace engine {
class GameObject;
class UIImage;
}  // namespace engine

namespace popfall {

class LogoMovie;

// One logo screen: an image that fades in from `fadeColor`, holds, and fades back.
class QelvoStartUpScreen : public engine::Component {
 public:
  bool tapToSkip = true;
  bool fadeOut = true;
  float fadeTime = STARTUP_DEFAULTS.fadeTime;
  engine::Color fadeColor = engine::Color::Black();
  bool shown = false;
  engine::UIImage* image = nullptr;
};

class QelvoStartUpScreenManager : public engine::Component {
 public:
  // The narrowest screen shape (width / height) that still plays the narrow animation: 9:16.
  static constexpr float NARROW_ASPECT = 0.5625f;

  // Timings, shorter than a phone's movie and logo holds: the whole way to the
  // menus stays within four seconds.
  float startWait = STARTUP_DEFAULTS.startWait;
  float afterMovieWait = STARTUP_DEFAULTS.afterMovieWait;
  float holdSeconds = STARTUP_DEFAULTS.holdSeconds;

  std::string QelvoLogoMovieFileName;      // narrow screens
  std::string iPadQelvoLogoMovieFileName;  // wide screens
  engine::Color backgroundMovieColor = engine::Color::Black();
  std::string nextScene, privacyPolicyScene;
  std::vector<QelvoStartUpScreen*> QelvoStartUpScreens;
  QelvoStartUpScreen* currentScreen = nullptr;
  bool skip = false;
  // Testers' --skip-intro: straight to the agreement or the next scene.
  bool skipIntro = false;
  LogoMovie* movie = nullptr;
  // Authoring aids: the template AddScreen copies.
  QelvoStartUpScreen screenTemplate;

  void Start() override;
  void Update() override;

  // A screen made from the template at the end of the list, and the last one removed.
  QelvoStartUpScreen* AddScreen();
  void DeleteScreen();

  // The animation for a screen of that shape.
  std::string MovieFor(float aspect) const;

 private:
  engine::Sequence Run();
  engine::Sequence Wait(float seconds, bool skippable);
  engine::Sequence ShowScreen(QelvoStartUpScreen* screen);
  engine::Sequence Fade(QelvoStartUpScreen* screen, engine::Color from, engine::Color to);
  void LoadNext();
};

}  // namespace popfall
