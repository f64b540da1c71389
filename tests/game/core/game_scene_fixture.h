// A whole game scene on an engine with no window, with every hub reset around it and the trace watched.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include <unistd.h>  // _exit in a kill test's child

#include "engine/core/log.h"
#include "engine/store/sqlite_store.h"
#include "engine/device/device.h"
#include "engine/engine.h"
#include "game/core/game_controller.h"
#include "game/core/game_event.h"
#include "game/core/game_scene.h"
#include "game/core/low_end_device.h"
#include "game/core/master_manager.h"
#include "game/playfield/mesh_manager.h"
#include "engine/res/resources.h"
#include "game/presentation/background_art.h"
#include "game/presentation/figure_art.h"
#include "game/presentation/ui_art.h"
#include "game/progression/game_center_manager.h"
#include "game/services/save_handler.h"
#include "game/ui/game_flow.h"
#include "game/services/save_keys.h"
#include "game/ui/layout_builder.h"
#include "game/ui/panel.h"
#include "game/ui/panel_manager.h"
#include "game/ui/ui_eor.h"
#include "game/ui/ui_reward.h"
#include "engine/input/input.h"
#include "engine/ui/button.h"
#include "engine/scene/game_object.h"
#include "engine/ui/rect_transform.h"
#include "game/ui/ui_manager.h"

namespace popfall::testing {

inline void ResetHubs() {
  MasterManager::ResetForTests();
  GameEvent::ResetForTests();
  PanelManager::ResetForTests();
  UIManager::ResetForTests();
  SaveHandler::ResetForTests();
}

class GameSceneTest : public ::testing::Test {
 protected:
  static constexpr float FRAME = 1.0f / 60.0f;

  void SetUp() override {
    ResetHubs();
    engine_ = std::make_unique<engine::Engine>();
    engine_->Service<engine::Device>().SetSystemMemoryMB(4096);
    RegisterBackgroundArt(engine_->Service<engine::Resources>());
    RegisterUIArt(engine_->Service<engine::Resources>());
    RegisterFigureArt(engine_->Service<engine::Resources>());
    engine_->trace().SetListener([this](const nlohmann::json& line) { events_.push_back(line); });
  }
  void TearDown() override {
    engine_.reset();
    ResetHubs();
  }

  // A kill test's child: a fresh engine on the save at `path` (a player with
  // the tutorial behind them), quiet; exits 3 when the save cannot be opened.
  void ReopenOnDiskSave(const std::string& path) {
    engine::Log::SetEcho(false);
    engine::StoreOpenResult opened = engine::SqliteStore::Open(path);
    if (!opened.store) _exit(3);
    GameSceneTest::TearDown();
    GameSceneTest::SetUp();
    SaveHandler::UseStore(std::shared_ptr<engine::KeyValueStore>(std::move(opened.store)));
    SaveHandler::MarkTutorialCompleteForTesting();
  }

  // Builds the scene with short waits, so rounds take a few dozen frames. Rounds
  // start at the end of loading and follow each other, as with --play, unless
  // a test walks the screens (throughScreens).
  void Build(GameTuning tuning = QuickTuning(), bool throughScreens = false) {
    engine_->Service<LaunchSettings>().playAtOnce = !throughScreens;
    // A player who has the tutorial behind them, the first meetings included.
    if (!playTutorial) SaveHandler::SetInt(StaticStrings::SaveKeys::FTUEFinishedAll, 1);
    engine_->Service<LaunchSettings>().skipTutorial = !playTutorial;
    BuildGameScene(engine_->world(), tuning);
    engine_->world().RegisterScene("Game", [tuning](engine::World& w) { BuildGameScene(w, tuning); });
  }
  static GameTuning QuickTuning() {
    GameTuning tuning;
    tuning.round.ballExplostionsLoaded = 2;
    return tuning;
  }

  bool playTutorial = false;

  void Frames(int count) {
    for (int i = 0; i < count; ++i) engine_->Tick(FRAME);
  }
  void Seconds(float seconds) { Frames(static_cast<int>(seconds / FRAME + 0.5f)); }
  // Runs until the predicate holds; false after `limit` frames.
  template <class Pred>
  bool RunUntil(Pred pred, int limit = 2000) {
    for (int i = 0; i < limit; ++i) {
      if (pred()) return true;
      engine_->Tick(FRAME);
    }
    return pred();
  }
  bool Playing() {
    GameEvent* hub = GameEvent::Instance();
    MeshManager* mesh = MasterManager::MeshManager();
    return hub && hub->GameStatus() == GameState::Playing && mesh && mesh->CanPlay();
  }

  std::vector<nlohmann::json> Events(const std::string& name) const {
    std::vector<nlohmann::json> out;
    for (const auto& e : events_)
      if (e.value("ev", "") == name) out.push_back(e);
    return out;
  }
  std::vector<std::string> Steps(const std::string& event, const std::string& field) const {
    std::vector<std::string> out;
    for (const auto& e : Events(event)) out.push_back(e[field].get<std::string>());
    return out;
  }

  // A panel with nothing on it, for screens whose layouts belong to later work (the tutorial).
  void AddBarePanel(PanelID id) {
    PanelLayout layout;
    layout.id = id;
    layout.clips = DefaultPanelClips();
    layout.root.name = "Bare";
    layout.root.rect.size = {10, 10};
    PanelManager& panels = *PanelManager::Instance();
    panels.Register(BuildPanel(engine_->world(), &panels.gameObject(), layout).panel);
  }

  // The widget of that name on a panel (the first in its tree), or null.
  static engine::GameObject* Named(PanelID panel, std::string_view name) {
    Panel* root = PanelManager::Instance() ? PanelManager::Instance()->GetPanel(panel) : nullptr;
    std::function<engine::GameObject*(engine::GameObject*)> find = [&](engine::GameObject* o) -> engine::GameObject* {
      if (o->name() == name) return o;
      for (engine::GameObject* c : o->transform().Children())
        if (auto* hit = find(c)) return hit;
      return nullptr;
    };
    return root ? find(&root->gameObject()) : nullptr;
  }

  // The end-of-round screens wait for the player: taps continue (and claim) through the pointer.
  // False when the screens never offered them.
  static bool Pressable(engine::GameObject* o) {
    auto* button = o ? o->GetComponent<engine::Button>() : nullptr;
    return button && o->activeInHierarchy() && button->IsInteractable();
  }
  // A finger's tap on the middle of a widget, through the pointer.
  void Tap(engine::GameObject* o) {
    const engine::Vec2 at = o->GetComponent<engine::RectTransform>()->CanvasRect().Center();
    engine::Input& input = engine::Input::Of(*engine_);
    input.Feed(engine::InputEvent::Down(at));
    Frames(1);
    input.Feed(engine::InputEvent::Up(at));
    Frames(1);
  }

  bool PassEndOfRoundScreens(int limit = 1500) {
    auto pressable = Pressable;
    auto tap = [&](engine::GameObject* o) { Tap(o); };
    UIEOR* eor = UIManager::EOR();
    if (!eor || !RunUntil([&] { return eor->eorStage == EORStages::StatsComplete && pressable(eor->continueButton); }, limit))
      return false;
    Seconds(0.35f);  // past the shared click lock-out
    tap(eor->continueButton);
    UIReward* reward = UIManager::Reward();
    if (RunUntil([&] { return reward && pressable(reward->claimButton); }, 120)) {
      Seconds(0.35f);
      tap(reward->claimButton);
    }
    return true;
  }

  GameController& controller() { return *MasterManager::GameController(); }
  GameEvent& hub() { return *GameEvent::Instance(); }
  float timeScale() const { return engine_->time().timeScale; }

  std::unique_ptr<engine::Engine> engine_;
  std::vector<nlohmann::json> events_;
};

}  // namespace popfall::testing
