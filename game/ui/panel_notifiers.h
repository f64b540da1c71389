// Small components that layouts wire to buttons: switch from this panel to
// another, show and hide lists of panels, quit the round; and the darkener's mark.
#pragma once

#include <vector>

#include "engine/scene/component.h"
#include "game/core/ui_types.h"

namespace popfall {

class Panel;

// The nearest panel at or above an object; fails (DataError) "Can't find Panel
// component anywhere above '<name>' in the hierarchy" when there is none.
Panel& FindParentPanel(engine::GameObject& from);

class PanelNotifier : public engine::Component {
 public:
  PanelID panelToSwitchTo = PanelID::MainMenu;
  std::vector<PanelID> panelsToEnable;
  std::vector<PanelID> panelsToDisable;
  Panel* parentPanel = nullptr;

  void TransitionAll();
  void Switch();
};

class PanelSwitchNotifier : public engine::Component {
 public:
  PanelID PanelToSwitchTo = PanelID::MainMenu;
  PanelID PanelToSwitchFrom = PanelID::MainMenu;

  void Awake() override;
  void Switch();
  void BackButtonPressed() { Switch(); }
  void BackButtonPressed(engine::GameObject* panelToDismiss);
};

class NavigationNotifier : public engine::Component {
 public:
  // Mid-round this ends the round through the end-of-round screens, as the
  // pause screen's quit does, so the time scale and score are never left behind;
  // outside a round it returns to the menus.
  void QuitToMenu();
};

// Marks the darkening overlay panel.
class UIDarkenator : public engine::Component {};

}  // namespace popfall
