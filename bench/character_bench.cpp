// The character figures: making one the first time (painting its parts) and obtaining it again.
#include <benchmark/benchmark.h>

#include "engine/engine.h"
#include "engine/res/resources.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "engine/ui/rect_transform.h"
#include "game/presentation/figure_art.h"
#include "game/presentation/player_character.h"
#include "game/progression/character_manager.h"

namespace {

using namespace popfall;

// Times MakeFigure alone: everything that readies or clears an iteration sits between PauseTiming
// and ResumeTiming.
void BM_MakeFigureFirstTime(benchmark::State& state) {
  engine::Engine engine;
  engine::Resources& resources = engine::Resources::Of(engine);
  RegisterFigureArt(resources);
  engine::GameObject* parent = engine.world().CreateObject("Spot");
  parent->AddComponent<engine::RectTransform>();
  // The benchmark's argument is cast unchecked, so the registered range must stay within the
  // values of Characters; argument 3 makes the character whose value is 3.
  const auto character = static_cast<Characters>(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    // Drops what the previous iteration left in the resources; without this only the first pass
    // would measure a first making.
    resources.ReleaseAll();
    state.ResumeTiming();
    PlayerCharacter* figure = MakeFigure(*parent, character);
    benchmark::DoNotOptimize(figure);
    state.PauseTiming();
    engine.world().Destroy(&figure->gameObject());
    // Runs a frame while the clock is stopped, so work that follows from the Destroy is not
    // counted as making a figure.
    engine.Tick(1 / 60.0f);
    state.ResumeTiming();
  }
}
// One run per character: the budget holds for the costliest figure, not the average.
BENCHMARK(BM_MakeFigureFirstTime)->DenseRange(0, 13)->Unit(benchmark::kMillisecond);

void BM_InstantiateCharacterAgain(benchmark::State& state) {
  engine::Engine engine;
  RegisterFigureArt(engine::Resources::Of(engine));
  engine::GameObject* parent = engine.world().CreateObject("Spot");
  parent->AddComponent<engine::RectTransform>();
  auto* characters = engine.world().CreateObject("CharacterManager")->AddComponent<CharacterManager>();
  // The first call pays for the making before the loop starts, so the loop times only repeats with
  // the same character and parent.
  characters->InstantiateCharacter(Characters::Nyxa, parent);
  for (auto _ : state) benchmark::DoNotOptimize(characters->InstantiateCharacter(Characters::Nyxa, parent));
}
BENCHMARK(BM_InstantiateCharacterAgain);

}  // namespace
