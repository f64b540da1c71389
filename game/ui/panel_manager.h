// The panel manager: which screens and overlays are shown, and the way back.
#pragma once

#include <set>
#include <vector>

#include "engine/scene/component.h"
#include "game/core/ui_types.h"

namespace popfall {

// Keeps the set of shown panels and the navigation history. Not built yet: the
// panel table with each panel's object and its "On"/"Off" transitions, the
// back-key stack and the fallback return panel.
class PanelManager : public engine::Component {
 public:
  static PanelManager* Instance() { return instance_; }
  static void ResetForTests() { instance_ = nullptr; }

  void Awake() override;
  void OnDestroy() override;

  void EnableScreen(PanelID panelId);
  void DisableScreen(PanelID panelId);
  void SwitchToScreen(PanelID fromScreen, PanelID toScreen);
  bool IsScreenEnabled(PanelID panelId) const { return shown_.count(panelId) > 0; }
  // Hides every panel shown after `panelId` in the history and shows it.
  void ReturnToScreen(PanelID panelId);

 private:
  static inline PanelManager* instance_ = nullptr;
  std::set<PanelID> shown_;
  std::vector<PanelID> history_;
};

}  // namespace popfall
