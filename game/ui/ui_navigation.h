// The menus' navigation panel: while it shows, the music is muffled and the
// strip's screens show with it; its shortcuts lead to the characters, the
// challenges and the store.
#pragma once

#include "engine/scene/component.h"
#include "game/core/ui_types.h"

namespace popfall {

struct BuiltPanel;

class UINavigation : public engine::Component {
 public:
  PanelID previousScreen = PanelID::MainMenu;
  static constexpr float filterMin = 7000;   // hertz while the menus show
  static constexpr float filterMax = 22000;  // hertz otherwise

  void Bind(const BuiltPanel& built);
  void Awake() override;
  void OnDestroy() override;
  void OnEnable() override;
  void OnDisable() override;

  void CharacterSelectPressed() { Open(PanelID::Characters); }
  void ChallengesPressed() { Open(PanelID::ChallengeSelect); }
  void StorePressed() { Open(PanelID::Store); }
  void LeaderboardsPressed();

 private:
  // A strip screen slides in; any other screen replaces the one opened last.
  void Open(PanelID target);
};

}  // namespace popfall
