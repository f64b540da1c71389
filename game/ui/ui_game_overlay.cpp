// The round-end overlay.
#include "game/ui/ui_game_overlay.h"

#include "engine/scene/game_object.h"
#include "game/ui/layout_builder.h"
#include "game/ui/panel_manager.h"

namespace popfall {

// Takes the three outcome parts from the built layout, then swaps the HUD for the overlay panel
// and shows the part that fits the outcome; Bind has to run first, as ShowOverlay skips parts that
// are still null.
void UIGameOverlay::Bind(const BuiltPanel& built) {
  gameOverHierarchy = built.Ref("gameOverHierarchy");
  successHierarchy = built.Ref("successHierarchy");
  failHierarchy = built.Ref("failHierarchy");
}

void UIGameOverlay::ShowOverlay(OverlayTypes overlayType) {
  if (PanelManager* panels = PanelManager::Instance()) {
    if (panels->IsScreenEnabled(PanelID::HUD)) panels->DisableScreen(PanelID::HUD);
    panels->EnableScreen(PanelID::GameOverlay);
  }
  // Each part gets its own comparison, so the last round's outcome is switched off too.
  if (gameOverHierarchy) gameOverHierarchy->SetActive(overlayType == OverlayTypes::GameOver);
  if (successHierarchy) successHierarchy->SetActive(overlayType == OverlayTypes::Success);
  if (failHierarchy) failHierarchy->SetActive(overlayType == OverlayTypes::Fail);
}

}  // namespace popfall
