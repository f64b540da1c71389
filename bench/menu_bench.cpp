// The main menu's budgets, measured on the whole game as a launch builds it:
// from the main menu's Play to the first frame of a round (logic only), and one
// painted frame of the main menu with its figure moving at 1080 × 1920.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>

#include "bench/headless_platform.h"
#include "engine/backend/null/null_backend.h"
#include "engine/core/log.h"
#include "engine/engine.h"
#include "engine/scene/game_object.h"
#include "engine/store/memory_store.h"
#include "engine/ui/button.h"
#include "game/core/game_boot.h"
#include "game/core/game_event.h"
#include "game/core/master_manager.h"
#include "game/playfield/mesh_manager.h"
#include "game/services/save_handler.h"
#include "game/ui/panel.h"
#include "game/ui/panel_manager.h"
#include "game/ui/screen_scroller.h"
#include "game/ui/ui_endless.h"
#include "game/ui/ui_main_menu.h"
#include "game/ui/ui_main_nav.h"
#include "game/ui/ui_manager.h"
#include "game/ui/ui_splash_screen.h"

namespace {

using namespace popfall;
using Clock = std::chrono::steady_clock;
constexpr float FRAME = 1 / 60.0f;

// The game's hubs are single instances: each run's scene starts from none.
void ResetHubs() {
  MasterManager::ResetForTests();
  GameEvent::ResetForTests();
  PanelManager::ResetForTests();
  UIManager::ResetForTests();
  SaveHandler::ResetForTests();
}

bool RunUntil(engine::Engine& engine, const std::function<bool()>& done, int frames) {
  for (int i = 0; i < frames; ++i) {
    if (done()) return true;
    engine.Tick(FRAME);
  }
  return done();
}

bool Settled(PanelID id) {
  PanelManager* panels = PanelManager::Instance();
  return panels && panels->IsScreenEnabled(id) && !panels->IsLeaving(id) && !UIManager::Scroller()->scrolling;
}

template <class T>
T* Screen(PanelID id) {
  Panel* panel = PanelManager::Instance() ? PanelManager::Instance()->GetPanel(id) : nullptr;
  return panel ? panel->gameObject().GetComponent<T>() : nullptr;
}

// Waits until the button takes clicks (panels ease in), then clicks it.
bool Press(engine::Engine& engine, engine::GameObject* button) {
  auto* b = button ? button->GetComponent<engine::Button>() : nullptr;
  if (!b || !RunUntil(engine, [&] { return b->IsInteractable() && button->activeInHierarchy(); }, 600)) return false;
  b->Click();
  return true;
}

// A launch past the logos: loading, the splash's tap, resting on the main menu.
bool ToMainMenu(engine::Engine& engine) {
  GameOptions options;
  options.store = std::make_shared<engine::MemoryStore>();
  options.skipTutorial = true;
  BuildGame(engine, options);
  if (!RunUntil(engine, [] { return Settled(PanelID::SplashCharacters); }, 1200)) return false;
  if (!Press(engine, Screen<UISplashScreen>(PanelID::SplashCharacters)->tapArea)) return false;
  return RunUntil(engine, [] { return Settled(PanelID::MainMenu); }, 600) &&
         (engine.Tick(0.5f), true);
}

bool RoundPlaying() {
  MeshManager* mesh = MasterManager::MeshManager();
  return mesh && mesh->CanPlay() && GameEvent::Instance() && GameEvent::Instance()->GameStatus() == GameState::Playing;
}

// Play on the main menu, Start on the endless screen, then frames until the
// round plays: the logic of every frame between (nothing is drawn), summed, and
// the heaviest of them. The screens' own easing takes real frames; what is
// measured is the work those frames do.
void BM_MainMenuToFirstRoundFrame(benchmark::State& state) {
  engine::Log::SetLevel(engine::LogLevel::Off);
  double heaviest = 0;
  int frames = 0;
  for (auto _ : state) {
    state.PauseTiming();
    ResetHubs();
    auto engine = std::make_unique<engine::Engine>();
    auto backend = std::make_unique<engine::NullBackend>(*engine);
    engine->SetDrawThisFrame(false);
    if (!ToMainMenu(*engine)) {
      state.SkipWithError("the launch never reached the main menu");
      return;
    }
    state.ResumeTiming();
    double logic = 0;
    frames = 0;
    auto tick = [&] {
      const auto t0 = Clock::now();
      engine->Tick(FRAME);
      const double s = std::chrono::duration<double>(Clock::now() - t0).count();
      logic += s;
      heaviest = std::max(heaviest, s);
      ++frames;
    };
    Screen<UIMainMenu>(PanelID::MainMenu)->PlayPresed();
    tick();
    engine::Button* startButton = nullptr;
    for (int i = 0; i < 600 && !startButton; ++i) {
      UIEndless* endless = Screen<UIEndless>(PanelID::Endless);
      auto* b = endless && endless->startButton ? endless->startButton->GetComponent<engine::Button>() : nullptr;
      if (b && b->IsInteractable() && Settled(PanelID::Endless)) startButton = b;
      else tick();
    }
    if (!startButton) {
      state.SkipWithError("the endless screen never took its Start");
      return;
    }
    startButton->Click();
    for (int i = 0; i < 1200 && !RoundPlaying(); ++i) tick();
    state.SetIterationTime(logic);
    state.PauseTiming();
    QuitGame();
    backend.reset();
    engine.reset();
    ResetHubs();
    state.ResumeTiming();
  }
  state.counters["frames"] = frames;
  state.counters["heaviest_ms"] = heaviest * 1000;
}
BENCHMARK(BM_MainMenuToFirstRoundFrame)->UseManualTime()->Iterations(3)->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMillisecond);

// One frame of the main menu while its figure breathes, drawn and painted on a
// 1080 × 1920 surface: logic, the draw list and the software paint of what changed.
void BM_MainMenuFramePainted(benchmark::State& state) {
  engine::Log::SetLevel(engine::LogLevel::Off);
  ResetHubs();
  engine::Engine engine;
  auto platform = bench::HeadlessPlatform(engine, state);
  if (!platform) return;
  engine.SetDrawThisFrame(false);
  if (!ToMainMenu(engine)) {
    state.SkipWithError("the launch never reached the main menu");
    return;
  }
  engine.SetDrawThisFrame(true);
  engine.Tick(FRAME);  // the whole surface once
  // Each iteration is one frame that painted: the frames between, whose picture
  // had not changed, cost less and are counted beside it.
  long long pixels = 0, frames = 0, painted = 0;
  double between = 0;
  for (auto _ : state) {
    for (int tries = 0; tries < 60; ++tries) {
      const auto t0 = Clock::now();
      engine.Tick(FRAME);
      const double s = std::chrono::duration<double>(Clock::now() - t0).count();
      ++frames;
      if (platform->lastPaint().painted) {
        state.SetIterationTime(s);
        pixels += platform->lastPaint().pixels;
        ++painted;
        break;
      }
      between += s;
    }
  }
  QuitGame();
  state.counters["pixels_painted"] = painted ? static_cast<double>(pixels) / static_cast<double>(painted) : 0;
  state.counters["painted_share"] = frames ? static_cast<double>(painted) / static_cast<double>(frames) : 0;
  state.counters["unpainted_ms"] = frames > painted ? 1000 * between / static_cast<double>(frames - painted) : 0;
}
BENCHMARK(BM_MainMenuFramePainted)->UseManualTime()->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMillisecond);

}  // namespace
