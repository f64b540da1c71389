// The panel table, its operations and the navigation history.
#include "game/ui/panel_manager.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas_group.h"
#include "game/core/data_error.h"
#include "game/presentation/sound_manager.h"
#include "game/core/master_manager.h"
#include "game/services/sequence_utils.h"
#include "game/ui/panel.h"

namespace popfall {

namespace {

// Keeps the table from panel id to panel and shows or hides panels through their named
// transitions. Awake claims the single instance and fills the table from the child panels, which
// has to happen before Start can show the initial ones. Enabling a missing panel only logs, while
// disabling one throws, so NavigateBack and ReturnToScreen check before they hide. The history is
// a stack of ids that those two unwind.
std::size_t Index(PanelID id) { return static_cast<std::size_t>(id); }
bool InTable(PanelID id) { return Index(id) < PanelManager::PANEL_COUNT; }

}  // namespace

void PanelManager::Awake() {
  if (instance_ && instance_ != this) throw DataError("Singleton Instance trying to be set multiple times");
  instance_ = this;
  std::vector<Panel*> found;
  gameObject().GetComponentsInChildren(found);
  for (Panel* panel : found) Register(panel);
}

void PanelManager::Start() {
  for (std::size_t i = 0; i < PANEL_COUNT; ++i) {
    Panel* panel = panels[i];
    // Walks the table rather than initialPanels, so the list's own order has no effect and an id
    // without a panel is passed over silently.
    if (!panel || std::find(initialPanels.begin(), initialPanels.end(), panel->id) == initialPanels.end()) continue;
    panel->gameObject().SetActive(true);
    panel->Transition(Panel::onTransitionName);
  }
}

void PanelManager::OnDestroy() {
  // A second manager that failed in Awake must not clear the first one's claim when it is
  // destroyed.
  if (instance_ == this) instance_ = nullptr;
}

void PanelManager::Register(Panel* panel) {
  if (!panel || !InTable(panel->id)) return;
  Panel*& slot = panels[Index(panel->id)];
  if (slot && slot != panel)
    engine::Log::Error("Unable to initialize panels. Multiple panels share same ID: " + slot->gameObject().name() +
                       ", " + panel->gameObject().name());
  slot = panel;
  // A panel whose Init fails with a DataError stays in the table, and the remaining panels still
  // register.
  try {
    panel->Init();
  } catch (const DataError& error) {
    engine::Log::Error(error.what());
  }
}

Panel* PanelManager::GetPanel(PanelID panelId) const { return InTable(panelId) ? panels[Index(panelId)] : nullptr; }

void PanelManager::EnableScreen(PanelID panelId) { Transition(panelId, Panel::onTransitionName); }

void PanelManager::EnableScreen(int panelId) {
  if (auto id = EnumNames<PanelID>::FromValue(panelId)) EnableScreen(*id);
  else engine::Log::Warning("Unable to transition Panel " + std::to_string(panelId));
}

void PanelManager::DisableScreen(PanelID panelId) {
  if (!GetPanel(panelId)) throw DataError("Panel '" + ToString(panelId) + "' not found in the hierarchy");
  Transition(panelId, Panel::offTransitionName);
}

void PanelManager::SwitchToScreen(PanelID fromScreen, PanelID toScreen) {
  // Throws when the first panel is missing, and then the second one is not shown.
  DisableScreen(fromScreen);
  EnableScreen(toScreen);
}

void PanelManager::Transition(PanelID panelId, std::string_view transitionName) {
  Panel* panel = GetPanel(panelId);
  if (!panel) {
    engine::Log::Warning("Unable to transition Panel " + ToString(panelId));
    return;
  }
  panel->Transition(transitionName);
}

void PanelManager::EnableCompanion(PanelID panelId) {
  Panel* panel = GetPanel(panelId);
  if (!panel) {
    engine::Log::Warning("Unable to transition Panel " + ToString(panelId));
    return;
  }
  // The flag is lowered only for this one transition and then restored, so the panel keeps its own
  // setting when it is shown normally.
  const bool history = panel->addToNavigationHistory;
  panel->addToNavigationHistory = false;
  panel->Transition(Panel::onTransitionName);
  panel->addToNavigationHistory = history;
}

void PanelManager::TurnOffScreenImmediately(PanelID panelId) {
  if (Panel* panel = GetPanel(panelId)) panel->gameObject().SetActive(false);
}

bool PanelManager::IsScreenEnabled(PanelID panelId) const {
  Panel* panel = GetPanel(panelId);
  return panel && panel->gameObject().activeSelf();
}

bool PanelManager::IsLeaving(PanelID panelId) const {
  Panel* panel = GetPanel(panelId);
  return panel && panel->Leaving();
}

void PanelManager::EnableOnlyScreens(const std::vector<PanelID>& panelIDs) {
  // Everything goes off first, including the panels listed, so their On transition comes last and
  // decides.
  for (Panel* panel : panels)
    if (panel) panel->Transition(Panel::offTransitionName);
  for (PanelID id : panelIDs) EnableScreen(id);
}

void PanelManager::DisableAllScreens(bool turnOffImmediately) {
  for (Panel* panel : panels) {
    if (!panel || !panel->gameObject().activeSelf()) continue;
    if (turnOffImmediately) panel->gameObject().SetActive(false);
    else panel->Transition(Panel::offTransitionName);
  }
}

void PanelManager::SetPanelDisableCallback(PanelID panelId, std::function<void()> callback) {
  if (Panel* panel = GetPanel(panelId)) panel->disableCallback = std::move(callback);
}

void PanelManager::CallOnNextFrame(std::function<void()> callback) {
  StartSequence(SequenceUtils::EndOfFrame(engine(), std::move(callback)), "CallOnNextFrame");
}

void PanelManager::AddScreenToNavHistory(PanelID panelID) {
  // Only a repeat at the top is dropped: adding B to [A, B] changes nothing, adding A gives [A, B,
  // A].
  if (navHistory.empty() || navHistory.back() != panelID) navHistory.push_back(panelID);
}

void PanelManager::NavigateBack() {
  if (SoundManager* sound = MasterManager::SoundManager()) sound->PlayEvent("UI_BackPress");
  // The sound has already played by now, even when there is nowhere to go.
  if (navHistory.size() < 2) return;
  const PanelID current = navHistory.back();
  navHistory.pop_back();
  const PanelID previous = navHistory.back();
  // The previous screen comes off too, so that showing it can record it afresh. From [A, B, C], C
  // is hidden, B is shown and [A] is left at this point.
  navHistory.pop_back();
  if (GetPanel(current)) DisableScreen(current);
  EnableScreen(previous);
}

std::optional<PanelID> PanelManager::PeekLastScreen() const {
  if (navHistory.empty()) return std::nullopt;
  return navHistory.back();
}

void PanelManager::ReturnToScreen(PanelID panelID) {
  const bool known = std::find(navHistory.begin(), navHistory.end(), panelID) != navHistory.end();
  const PanelID target = known ? panelID : FallbackReturnToPanel;
  // Stops at the latest entry for the target and leaves it on top: returning to A from [A, B, C]
  // pops C, then B. If the fallback is not in the history either, the whole stack is emptied.
  while (!navHistory.empty() && navHistory.back() != target) {
    const PanelID top = navHistory.back();
    navHistory.pop_back();
    // A popped screen may already be hidden or have no panel; DisableScreen would throw on the
    // latter.
    if (IsScreenEnabled(top)) DisableScreen(top);
  }
  EnableScreen(target);
}

bool PanelManager::InputBlocked() const {
  for (Panel* panel : panels)
    if (panel && panel->blocksInput && panel->gameObject().activeSelf()) return true;
  return false;
}

}  // namespace popfall
