// --show-panel: opens one panel, for screenshots of every screen in every
// language. A screen of the round opens over a sample round: a live endless
// round with some score and statistics earned through the game's own rules. A
// screen of the menus opens in the menus, no round behind, past the splash,
// with a sample best and statistics in the save.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/scene/component.h"
#include "game/core/ui_types.h"
#include "game/ui/gallery_pick.h"

namespace popfall {

class PanelGallery : public engine::Component {
 public:
  static constexpr int SAMPLE_BUBBLES = 1234;  // dropped bubbles of score in the sample round
  PanelID panel = PanelID::HUD;
  PopupIDs popup = PopupIDs::Default;  // which popup, for the Popups panel
  bool inMenus = false;                // pictured in the menus (see GalleryPick)

  void Update() override;

 private:
  void Open();
  // Past the splash to the menus, then the panel; false while on the way.
  bool ReachMenus();
  enum class Phase { WaitingForRound, Opened, Done };
  Phase phase_ = Phase::WaitingForRound;
  int frames_ = 0;
  int settledFrames_ = 0;
};

// Adds the gallery to the scene when a panel name was given ("Popups.<id>" for one
// popup); an unknown name logs and adds nothing.
void AddPanelGallery(engine::World& world, const std::string& panelName);

}  // namespace popfall
