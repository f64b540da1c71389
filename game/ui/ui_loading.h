// The loading screen: its bar follows the real loading task, and a full bar
// hands over to the splash.
#pragma once

#include "engine/scene/component.h"

namespace popfall {

struct BuiltPanel;
class UIBar;

class UILoading : public engine::Component {
 public:
  UIBar* imgLoadingFill = nullptr;
  // Only for layouts that show this screen with no loading task behind it.
  float fakeLoadingDuration = 1;

  void Bind(const BuiltPanel& built);
  void Awake() override;
  void OnEnable() override;
  void Update() override;

  // The loading task's progress, 0..1; at 1, while this screen is up, the splash follows.
  void SetLoadingProgress(float progress);
  void FakeLoadingProgress(float duration);
  // Loading -> SplashCharacters.
  void ToSplash();

 private:
  float progress_ = 0;
  float fakeTimer_ = -1;  // < 0: no timed progress running
};

}  // namespace popfall
