// A panel manager with a few bare panels on a headless engine, stepped in real-time frames.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/engine.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "game/ui/layout.h"
#include "game/ui/layout_builder.h"
#include "game/ui/panel.h"
#include "game/ui/panel_manager.h"

namespace popfall::testing {

// Gives panel tests a small engine in which time moves only when a test asks. SetUp leaves the
// manager's object inactive, Make hangs panels under it, and Start then activates it and runs the
// first frame, so Make belongs before Start. Frames and Settle advance the clock afterwards, while
// the trace lines gather in events_ for the test to inspect.
class PanelFixture : public ::testing::Test {
 protected:
  // Settle's 30 frames of this length make 0.5 s, so a longer clip needs more steps through
  // Frames.
  static constexpr float FRAME = 1.0f / 60.0f;

  void SetUp() override {
    PanelManager::ResetForTests();
    engine_ = std::make_unique<engine::Engine>();
    engine_->trace().SetListener([this](const nlohmann::json& line) { events_.push_back(line); });
    managerObject_ = engine_->world().CreateObject("PanelManager");
    managerObject_->SetActive(false);
    managerObject_->AddComponent<engine::Canvas>();
    managerObject_->AddComponent<engine::RectTransform>()->Fill();
    manager_ = managerObject_->AddComponent<PanelManager>();
  }
  void TearDown() override {
    // The engine goes while events_ still exists for its trace listener; members die in reverse
    // order, so the destructor alone would end events_ before engine_.
    engine_.reset();
    PanelManager::ResetForTests();
  }

  // Bare panels built before the manager wakes, as the scene builds them.
  void Make(std::initializer_list<PanelID> ids, bool history = true) {
    for (PanelID id : ids) {
      PanelLayout layout;
      layout.id = id;
      layout.addToNavigationHistory = history;
      layout.clips = DefaultPanelClips();
      layout.root.name = "Card";
      layout.root.rect.size = {200, 200};
      BuildPanel(engine_->world(), managerObject_, layout);
    }
  }
  void Start() {
    managerObject_->SetActive(true);
    Frames(1);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine_->Tick(FRAME);
  }
  // Long enough for any panel clip to end.
  void Settle() { Frames(30); }
  // Follows the order of the manager's panel list, not the order of showing, and skips null
  // entries.
  std::vector<PanelID> Shown() const {
    std::vector<PanelID> shown;
    for (Panel* p : manager_->panels)
      if (p && p->gameObject().activeSelf()) shown.push_back(p->id);
    return shown;
  }
  Panel& P(PanelID id) { return *manager_->GetPanel(id); }

  std::unique_ptr<engine::Engine> engine_;
  engine::GameObject* managerObject_ = nullptr;
  PanelManager* manager_ = nullptr;
  std::vector<nlohmann::json> events_;
};

}  // namespace popfall::testing
