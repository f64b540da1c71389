// --show-panel: opens one panel over a sample round, for screenshots of every
// screen in every language. The sample is a live endless round with some score
// and statistics earned through the game's own rules.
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

  void Update() override;

 private:
  void Open();
  enum class Phase { WaitingForRound, Opened, Done };
  Phase phase_ = Phase::WaitingForRound;
  int frames_ = 0;
};

// Adds the gallery to the scene when a panel name was given ("Popups.<id>" for one
// popup); an unknown name logs and adds nothing.
void AddPanelGallery(engine::World& world, const std::string& panelName);

}  // namespace popfall
