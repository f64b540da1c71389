// Shown panels and history.
#include "game/ui/panel_manager.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/scene/world.h"

namespace popfall {

void PanelManager::Awake() {
  if (instance_ && instance_ != this) {
    ::engine::Log::Error("Singleton Instance trying to be set multiple times");
    world().Destroy(&gameObject());
    return;
  }
  instance_ = this;
}

void PanelManager::OnDestroy() {
  if (instance_ == this) instance_ = nullptr;
}

void PanelManager::EnableScreen(PanelID panelId) {
  shown_.insert(panelId);
  std::erase(history_, panelId);
  history_.push_back(panelId);
}

void PanelManager::DisableScreen(PanelID panelId) {
  shown_.erase(panelId);
  std::erase(history_, panelId);
}

void PanelManager::SwitchToScreen(PanelID fromScreen, PanelID toScreen) {
  DisableScreen(fromScreen);
  EnableScreen(toScreen);
}

void PanelManager::ReturnToScreen(PanelID panelId) {
  auto it = std::find(history_.begin(), history_.end(), panelId);
  if (it != history_.end())
    for (auto later = std::next(it); later != history_.end(); ++later) shown_.erase(*later);
  if (it != history_.end()) history_.erase(std::next(it), history_.end());
  EnableScreen(panelId);
}

}  // namespace popfall
