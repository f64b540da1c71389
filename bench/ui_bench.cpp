// The round's screens: one HUD update with every element live, and opening a panel.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/backend/null/null_backend.h"
#include "engine/engine.h"
#include "engine/res/resources.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "game/core/game_event.h"
#include "game/core/game_scene.h"
#include "game/core/master_manager.h"
#include "game/playfield/mesh_manager.h"
#include "game/presentation/background_art.h"
#include "game/presentation/ui_art.h"
#include "game/ui/panel_manager.h"
#include "game/ui/ui_bar.h"
#include "game/ui/ui_hud.h"
#include "game/ui/ui_manager.h"
#include "game/ui/ui_popup.h"

namespace {

using namespace popfall;

// A game scene run until its first round is in play.
struct RoundScene {
  // The backend holds on to this engine from its constructor, so the engine is declared first:
  // members are built in this order and destroyed in reverse.
  engine::Engine engine;
  engine::NullBackend backend{engine};
  RoundScene() {
    RegisterBackgroundArt(engine::Resources::Of(engine));
    RegisterUIArt(engine::Resources::Of(engine));
    GameTuning tuning;
    tuning.round.ballExplostionsLoaded = 2;
    BuildGameScene(engine.world(), tuning);
    // At most 2000 ticks, about 33 seconds of game time; the loop stops at the first tick that
    // finds the mesh playable and the round in Playing.
    for (int i = 0; i < 2000; ++i) {
      engine.Tick(1 / 60.0f);
      MeshManager* mesh = MasterManager::MeshManager();
      if (mesh && mesh->CanPlay() && GameEvent::Instance() && GameEvent::Instance()->GameStatus() == GameState::Playing) break;
    }
  }
};

void BM_HudUpdateEverythingLive(benchmark::State& state) {
  RoundScene scene;
  UIHUD* hud = UIManager::HUD();
  if (!hud) {
    state.SkipWithError("no HUD");
    return;
  }
  engine::GameObject& root = hud->gameObject();
  // Collected once before timing, so the walk through the children is not measured; the loop then
  // calls these same pointers directly, without an engine tick.
  std::vector<UIPopup*> popups;
  std::vector<UIBar*> bars;
  root.GetComponentsInChildren(popups);
  root.GetComponentsInChildren(bars);
  int score = 0;
  for (auto _ : state) {
    // Every piece moving at once: a score change, combo, bonus, feedback, warnings, the timer.
    hud->UpdateScoreUI(score += 37);
    hud->PopMultiplier(4);
    hud->PopBonus({540, 900}, LocIDs::BonusText_CloseCall, 20);
    hud->PopupFeedback("Feedback_Great");
    // 37 is odd, so the score changes parity each pass (37, 74, 111) and the warning is switched
    // off, on, off in turn.
    if (UIPanicWarning* panic = UIManager::PanicWarning()) panic->TogglePanicWarning(score % 2 == 0);
    hud->Update();
    for (UIPopup* p : popups) p->LateUpdate();
    for (UIBar* b : bars) b->LateUpdate();
  }
}
BENCHMARK(BM_HudUpdateEverythingLive)->Unit(benchmark::kMicrosecond);

void BM_OpenPanel(benchmark::State& state) {
  RoundScene scene;
  PanelManager* panels = PanelManager::Instance();
  // Only the opening is timed. The panel is closed again while the clock is paused, so the next
  // pass starts from a closed panel.
  for (auto _ : state) {
    panels->EnableScreen(PanelID::Pause);
    state.PauseTiming();
    panels->TurnOffScreenImmediately(PanelID::Pause);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_OpenPanel)->Unit(benchmark::kMicrosecond);

}  // namespace
