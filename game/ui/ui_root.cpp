// Building, binding and reloading the panels.
#include "game/ui/ui_root.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/engine.h"
#include "engine/input/input.h"
#include "engine/res/resources.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"
#include "game/services/loc_languages.h"
#include "game/services/loc_manager.h"
#include "game/ui/back_button.h"
#include "game/ui/ftue_autoplay.h"
#include "game/ui/ftue_manager.h"
#include "game/ui/layout_builder.h"
#include "game/ui/panel.h"
#include "game/ui/panel_layouts.h"
#include "game/ui/panel_manager.h"
#include "game/ui/screen_autoplay.h"
#include "game/ui/screen_scroller.h"
#include "game/ui/ui_bar.h"
#include "game/ui/ui_challenge_select.h"
#include "game/ui/ui_hud.h"
#include "game/ui/ui_manager.h"
#include "game/ui/ui_widget_info.h"
#include "game/core/master_manager.h"
#include "game/playfield/mesh_manager.h"

namespace popfall {

// Builds the interface from the layout files and keeps it running. AddGameUI creates the root
// object and calls BuildAll, which reads the layouts, sorts them into stacking order and passes
// each to Build, where the panel is made, bound to its controller and registered with the panel
// manager if there is one. Update then follows the reading direction, runs the back key and calls
// Reload on F5. Reload goes through BuildAll again, carrying the shown panels and the navigation
// history across.
UIRoot* AddGameUI(engine::World& world, engine::GameObject* panelManagerObject) {
  engine::GameObject* ui = world.CreateObject("UI", panelManagerObject);
  ui->AddComponent<engine::Canvas>();
  ui->AddComponent<engine::RectTransform>()->Fill();
  auto* root = ui->AddComponent<UIRoot>();
  ui->AddComponent<ScreenAutoplay>();
  ui->AddComponent<ScreenScroller>();
  ui->AddComponent<TutorialAutoplay>();
  // Comes after the components are added: BuildAll looks for the ScreenScroller on this object and
  // skips the strip when it finds none.
  root->BuildAll();
  return root;
}

// Publishes three entries of the state dump. Their functions capture nothing and look the managers
// and screens up on each call, so they hold no pointer to a panel that Reload destroys.
void UIRoot::Awake() {
  engine::UISystem::Of(engine()).clickLockout = CLICK_LOCKOUT;
  engine().stateDump().Set("panels", [] {
    nlohmann::json shown = nlohmann::json::array(), history = nlohmann::json::array();
    if (PanelManager* panels = PanelManager::Instance()) {
      for (Panel* panel : panels->panels)
        if (panel && panel->gameObject().activeSelf()) shown.push_back(ToString(panel->id));
      for (PanelID id : panels->navHistory) history.push_back(ToString(id));
    }
    return nlohmann::json{{"shown", shown}, {"history", history}};
  });
  engine().stateDump().Set("hud", [] {
    UIHUD* hud = UIManager::HUD();
    if (!hud) return nlohmann::json();
    nlohmann::json out{{"score", hud->ShownScore()}, {"rank", hud->currentRank}};
    MeshManager* mesh = MasterManager::MeshManager();
    // A challenge round reports turns and any other state the timer, so a reader finds one of the
    // two keys, not both.
    if (mesh && mesh->isChallengeMode)
      out["turns"] = hud->turnsShown;
    else
      out["timer"] = hud->timerShown;
    return out;
  });
  engine().stateDump().Set("challengeSelect", [] {
    UIChallengeSelect* map = UIManager::ChallengeSelect();
    return map ? map->DumpState() : nlohmann::json();
  });
}

// Takes out the names Awake set; an entry added there needs its removal here.
void UIRoot::OnDestroy() {
  engine().stateDump().Remove("panels");
  engine().stateDump().Remove("hud");
  engine().stateDump().Remove("challengeSelect");
}

// A fault is logged and the layouts that could be read are still built.
void UIRoot::BuildAll() {
  PanelLayoutSet set = ReadPanelLayouts(engine::Resources::Of(engine()).root());
  for (const LayoutFault& fault : set.faults)
    engine::Log::Error(fault.file + (fault.line > 0 ? ":" + std::to_string(fault.line) : std::string()) + ": " +
                       fault.message);
  // Panels stack in file order, with two exceptions: the strip's screens, and
  // the token counter shown with them, lie under everything (what opens from a
  // menu screen shows over them), and the popup window answers over every screen.
  const auto inStrip = [&](const PanelLayout& layout) {
    return set.strip && std::any_of(set.strip->screens.begin(), set.strip->screens.end(),
                                    [&](const StripScreen& screen) { return screen.panel == layout.id; });
  };
  // Build order decides what covers what. With MainMenu in the strip, the file order Popups,
  // Settings, MainMenu, Currency becomes MainMenu, Popups, Settings, Currency here. The next pass
  // starts at stripPart and brings Currency forward behind MainMenu, and the last one moves Popups
  // to the end: MainMenu, Currency, Settings, Popups. Stable partitions keep the file order among
  // the rest.
  const auto stripPart = std::stable_partition(set.layouts.begin(), set.layouts.end(), inStrip);
  std::stable_partition(stripPart, set.layouts.end(), [](const PanelLayout& layout) { return layout.id == PanelID::Currency; });
  std::stable_partition(set.layouts.begin(), set.layouts.end(),
                        [](const PanelLayout& layout) { return layout.id != PanelID::Popups; });
  ScreenScroller* strip = gameObject().GetComponent<ScreenScroller>();
  // The strip first, so the navigation bar binds to its screens; again after, for the screens built.
  if (strip) strip->SetStrip(set.strip);
  for (const PanelLayout& layout : set.layouts) Build(layout);
  if (strip) strip->SetStrip(set.strip);
}

// The controller is bound before the manager hears of the panel, so a registered panel already has
// its screen logic.
void UIRoot::Build(const PanelLayout& layout) {
  BuiltPanel built = BuildPanel(world(), &gameObject(), layout);
  Bind(built);
  // Panels built after the manager's set-up join its table here; before it, its set-up finds them.
  if (PanelManager* panels = PanelManager::Instance()) panels->Register(built.panel);
}

void UIRoot::Bind(const BuiltPanel& built) { BindScreenController(built); }

// Notes what is shown before destroying it, rebuilds, then restores it. Without a panel manager
// the panels are still rebuilt, but nothing is shown again.
void UIRoot::Reload() {
  PanelManager* panels = PanelManager::Instance();
  std::vector<PanelID> shown;
  for (engine::GameObject* child : gameObject().transform().Children())
    if (Panel* panel = child->GetComponent<Panel>()) {
      if (child->activeSelf()) shown.push_back(panel->id);
      // Clears the manager's slot only while it points at this panel, so the table keeps no
      // pointer to a destroyed one and an entry for another panel stays.
      if (panels && panels->GetPanel(panel->id) == panel) panels->panels[static_cast<std::size_t>(panel->id)] = nullptr;
      world().Destroy(child);
    }
  const std::vector<PanelID> history = panels ? panels->navHistory : std::vector<PanelID>{};
  const bool wasRtl = rightToLeft_;
  // New panels come unmirrored from their layouts, so the flag must say so before the direction is
  // applied again.
  rightToLeft_ = false;
  BuildAll();
  if (wasRtl) ApplyReadingDirection();
  if (!panels) return;
  for (PanelID id : shown) panels->EnableScreenInstant(id);
  // Put back after the screens are enabled, so whatever enabling them does to the history is
  // overwritten.
  panels->navHistory = history;
  // The tutorial's screens lived under the old tutorial panel.
  if (FTUEManager* tutorial = MasterManager::FTUEManager()) tutorial->OnLayoutsReloaded();
  engine::Log::Info("Reloaded the panel layouts");
}

void UIRoot::ApplyReadingDirection() { FollowReadingDirection(gameObject(), rightToLeft_); }

void UIRoot::Update() {
  ApplyReadingDirection();
  AndroidBackButtonHandler::Of(engine()).Update(engine());
  // Reload comes last, so the steps above have finished with the old panels when it destroys them.
  if (engine::Input::Of(engine()).GetKeyDown(engine::Key::F5)) Reload();
}

}  // namespace popfall
