// The panel manager: the table of screens and overlays, their transitions, and
// the navigation history behind the back action.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/scene/component.h"
#include "game/core/ui_types.h"

namespace popfall {

class Panel;

class PanelManager : public engine::Component {
 public:
  static constexpr std::size_t PANEL_COUNT = std::size(EnumTraits<PanelID>::ENTRIES);

  // Shown when the scene starts, in PanelID order.
  std::vector<PanelID> initialPanels;
  // Where ReturnToScreen goes when the panel asked for is not in the history.
  PanelID FallbackReturnToPanel = PanelID::MainMenu;
  // Indexed by PanelID value; empty where the scene has no such panel.
  std::array<Panel*, PANEL_COUNT> panels{};
  // The screens the player came through, oldest first (the end is the top).
  std::vector<PanelID> navHistory;

  static PanelManager* Instance() { return instance_; }
  static void ResetForTests() { instance_ = nullptr; }

  // A second manager fails (DataError) "Singleton Instance trying to be set multiple times".
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  // Takes a panel into the table and runs its Init. Two panels of one id log
  // "Unable to initialize panels. Multiple panels share same ID: <first>, <second>"; the later one wins.
  void Register(Panel* panel);
  Panel* GetPanel(PanelID panelId) const;

  void EnableScreen(PanelID panelId);
  void EnableScreen(int panelId);
  // A missing panel fails (DataError) "Panel '<id>' not found in the hierarchy".
  void DisableScreen(PanelID panelId);
  void SwitchToScreen(PanelID fromScreen, PanelID toScreen);
  void EnableScreenInstant(PanelID panelId) { Transition(panelId, "OnIdle"); }
  void DisableScreenInstant(PanelID panelId) { Transition(panelId, "OffIdle"); }
  void Transition(PanelID panelId) { Transition(panelId, "On"); }
  // A missing panel logs "Unable to transition Panel <id>" and nothing happens.
  void Transition(PanelID panelId, std::string_view transitionName);
  void TurnOffScreenImmediately(PanelID panelId);
  // The panel's object is active: a panel playing "Off" counts until its clip ends.
  bool IsScreenEnabled(PanelID panelId) const;
  // Shown but playing "Off" or "OffIdle": no longer taking taps.
  bool IsLeaving(PanelID panelId) const;
  void EnableOnlyScreen(PanelID panelToLeaveOn) { EnableOnlyScreens({panelToLeaveOn}); }
  void EnableOnlyScreens(const std::vector<PanelID>& panelIDs);
  void DisableAllScreens(bool turnOffImmediately);
  void SetPanelDisableCallback(PanelID panelId, std::function<void()> callback);
  void CallOnNextFrame(std::function<void()> callback);

  void AddScreenToNavHistory(PanelID panelID);
  // Back one screen: hides the current one and shows the one before it. With
  // fewer than two entries there is nowhere to go back to, and nothing happens.
  void NavigateBack();
  // The top of the history; none when it is empty.
  std::optional<PanelID> PeekLastScreen() const;
  void ReturnToScreen(PanelID panelID);

  // Shows a panel as another one's companion: it comes and goes with that
  // screen and never enters the history, so back never lands on half a screen.
  void EnableCompanion(PanelID panelId);

  // A shown panel that takes the pointer is in front of the playfield.
  bool InputBlocked() const;

 private:
  static inline PanelManager* instance_ = nullptr;
};

}  // namespace popfall
