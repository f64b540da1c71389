// The back-key stack.
#include "game/ui/back_button.h"

#include <algorithm>

#include "engine/engine.h"
#include "engine/input/input.h"
#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_system.h"
#include "game/core/master_manager.h"
#include "game/ui/ftue_manager.h"
#include "game/ui/panel_manager.h"

namespace popfall {

AndroidBackButtonHandler& AndroidBackButtonHandler::Of(engine::Engine& engine) {
  return engine.Service<AndroidBackButtonHandler>();
}

int AndroidBackButtonHandler::AddBackFunc(std::function<void()> func) {
  backFuncs.push_back({std::move(func), ++id});
  return id;
}

void AndroidBackButtonHandler::RemoveBackFunc(int uniqueID) {
  auto it = std::find_if(backFuncs.begin(), backFuncs.end(), [&](const BackFunc& f) { return f.uniqueID == uniqueID; });
  if (it != backFuncs.end()) backFuncs.erase(it);
}

void AndroidBackButtonHandler::Update(engine::Engine& engine) {
  // The back key waits for the end of the tutorial (a back press in the middle
  // of a chapter would leave a step that nothing completes), and does nothing
  // under a tutorial screen, the first-meeting ones included.
  if (const FTUEManager* tutorial = MasterManager::FTUEManager(); tutorial && tutorial->IsRunning()) return;
  PanelManager* panels = PanelManager::Instance();
  if (panels && panels->IsScreenEnabled(PanelID::FTUE)) return;
  if (!engine::Input::Of(engine).BackPressed()) return;
  if (!engine::UISystem::Of(engine).TryAcceptClick()) return;
  if (backFuncs.empty()) return;
  // Copied: the press may show or hide panels, which changes the stack.
  std::function<void()> top = backFuncs.back().func;
  top();
}

void AndroidBackButtonSubscriber::Awake() { m_button = gameObject().GetComponent<engine::Button>(); }

void AndroidBackButtonSubscriber::OnEnable() {
  if (!m_button) return;
  engine::Button* button = m_button;
  id = AndroidBackButtonHandler::Of(engine()).AddBackFunc([button] { button->Click(); });
}

void AndroidBackButtonSubscriber::OnDisable() {
  if (m_button) AndroidBackButtonHandler::Of(engine()).RemoveBackFunc(id);
}

}  // namespace popfall
