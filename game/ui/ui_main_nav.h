// The navigation bar under the menus: one button per strip screen (from the
// strip's data), the highlight arrow under the current one, and a back button
// that leads to the screen the menus open on.
#pragma once

#include <vector>

#include "engine/scene/component.h"
#include "game/core/ui_types.h"

namespace engine {
class Button;
class GameObject;
class RectTransform;
}  // namespace engine

namespace popfall {

struct BuiltPanel;
class AndroidBackButtonSubscriber;

struct UIMainNavButton {
  engine::Button* button = nullptr;
  PanelID targetPanelID = PanelID::MainMenu;
};

class UIMainNav : public engine::Component {
 public:
  std::vector<UIMainNavButton> mainNavButtons;
  engine::RectTransform* arrowRectTrans = nullptr;
  float arrowSlideSpeed = 10;
  engine::GameObject* backButton = nullptr;
  // The screen on which the back button is off: where the menus open.
  PanelID backButtonPanelID = PanelID::MainMenu;
  std::vector<PanelID> scrollPanelList;
  int currentHighlightIndex = 0;
  int prevPanelIndex = 0;
  int currentPanelIndex = 0;

  // Finds the strip's buttons ("nav.<PANEL>"), the arrow and the back button.
  void Bind(const BuiltPanel& built, const std::vector<PanelID>& strip, PanelID startPanel);
  void Awake() override;
  void OnDestroy() override;
  void Update() override;

  // The navigation came on screen: the strip shows its current screen; the
  // first time, rewards earned but never claimed are handed out.
  void OnShown();
  void SetCurrentPanel(PanelID id);
  void SetButtonHighlighted(PanelID id);

 private:
  bool started_ = false;
};

}  // namespace popfall
