// Laying out labels: a new Arabic or Thai label (layout, coverage image, and
// through the SDL backend its texture and paint), a cached one, and the cost
// of opening the fonts for the first label of a run.
#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "bench/headless_platform.h"
#include "engine/core/read_file.h"
#include "engine/engine.h"
#include "engine/gfx/graphics.h"
#include "engine/text/font_set.h"
#include "engine/text/text_engine.h"
#include "game/core/ui_types.h"
#include "game/services/loc_languages.h"
#include "game/services/loc_table.h"

namespace {

using namespace engine;

// The shipped labels of one language column: real lengths, real scripts.
std::vector<std::string> Labels(popfall::Languages language) {
  const std::string text =
      engine::ReadWholeFile(std::string(POPFALL_SOURCE_RESOURCES) + "/CSVs/Loc_Strings.csv").value_or("");
  std::vector<std::string> labels;
  for (const popfall::LocLine& line : popfall::SplitLocTable(text))
    if (line.cells.size() > size_t(language)) labels.push_back(line.cells[size_t(language)]);
  return labels;
}

popfall::Languages LanguageOf(const benchmark::State& state) {
  return state.range(0) == 0 ? popfall::Languages::Arabic : popfall::Languages::Thai;
}

TextRequest Body(const std::string& text, popfall::Languages language) {
  TextRequest r;
  r.text = text;
  r.pixelSize = 44;
  r.maxWidth = 900;
  r.maxHeight = 130;
  r.fit = true;
  r.align = TextAlign::Start;
  r.language = TextLanguage(popfall::LanguageCode(language));
  return r;
}

// The process's resident memory in KiB, from /proc.
double ResidentKiB() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind("VmRSS:", 0) == 0) return std::stod(line.substr(6));
  return 0;
}

// A run's first label: the private font set is made and the faces opened.
// rss_kib is what the first opening adds to the process.
void BM_OpenFontsForTheFirstLabel(benchmark::State& state) {
  const std::string label = "النتيجة 28000 คะแนน 新しい Score";
  double before = ResidentKiB(), after = 0;
  for (auto _ : state) {
    TextEngine engine(DefaultFontDirs(POPFALL_SOURCE_RESOURCES));
    benchmark::DoNotOptimize(engine.Layout(Body(label, popfall::Languages::English)).Rasterize().pixels.data());
    if (after == 0) after = ResidentKiB();
  }
  state.counters["rss_kib"] = after - before;
}
// First in the program, so that nothing else has opened fonts or filled the heap yet.
BENCHMARK(BM_OpenFontsForTheFirstLabel)->Unit(benchmark::kMillisecond)->Iterations(5);

// The engine keeps no layouts, so every label is new to it; fonts stay open.
void BM_LayOutNewLabel(benchmark::State& state) {
  popfall::Languages language = LanguageOf(state);
  std::vector<std::string> labels = Labels(language);
  TextEngine engine(DefaultFontDirs(POPFALL_SOURCE_RESOURCES));
  for (const std::string& label : labels) engine.Layout(Body(label, language));  // fonts open, glyphs loaded
  size_t i = 0;
  for (auto _ : state) {
    TextLayout layout = engine.Layout(Body(labels[i++ % labels.size()], language));
    AlphaImage image = layout.Rasterize();
    benchmark::DoNotOptimize(image.pixels.data());
  }
  state.SetLabel(popfall::LanguageCode(language).data());
}
BENCHMARK(BM_LayOutNewLabel)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

struct Screen {
  Engine engine;
  std::unique_ptr<SdlPlatform> platform;
  std::string text;
  TextDraw style;

  explicit Screen(benchmark::State& state) {
    platform = bench::HeadlessPlatform(engine, state);
    style.position = {540, 960};
    style.fontSize = 44;
    style.maxWidth = 900;
    style.maxHeight = 130;
    style.fit = true;
    style.language = TextLanguage(popfall::LanguageCode(LanguageOf(state)));
    Graphics::Of(engine).AddSubmitter([this](DrawList& list) { list.AddText({Space::Canvas, 0, 0}, text, style); });
  }

  // Draws one shipped label once, so that its block is cached; false without SDL.
  bool ShowOneLabel(const benchmark::State& state) {
    if (!platform) return false;
    text = Labels(LanguageOf(state))[20] + " 28000";
    Graphics::Of(engine).DrawFrame();
    return true;
  }
};

// A label the backend has not drawn: layout, coverage, texture and paint, in a
// whole frame; less BM_DrawCachedLabel (the same frame with a cached label) it
// is what laying out a new label costs.
void BM_DrawNewLabel(benchmark::State& state) {
  Screen screen(state);
  if (!screen.platform) return;
  std::vector<std::string> labels = Labels(LanguageOf(state));
  for (const std::string& label : labels) screen.text = label, Graphics::Of(screen.engine).DrawFrame();
  size_t i = 0;
  for (auto _ : state) {
    // A count after the label makes it new every time, as a score would.
    screen.text = labels[i % labels.size()] + " " + std::to_string(i);
    i++;
    Graphics::Of(screen.engine).DrawFrame();
  }
}
BENCHMARK(BM_DrawNewLabel)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The same label again: its texture is reused, so this is the paint alone.
void BM_DrawCachedLabel(benchmark::State& state) {
  Screen screen(state);
  if (!screen.ShowOneLabel(state)) return;
  for (auto _ : state) Graphics::Of(screen.engine).DrawFrame();
}
BENCHMARK(BM_DrawCachedLabel)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// Finding a cached label's block, without drawing it.
void BM_CachedLabelLookup(benchmark::State& state) {
  Screen screen(state);
  if (!screen.ShowOneLabel(state)) return;
  for (auto _ : state) benchmark::DoNotOptimize(screen.platform->LayoutText(screen.text, screen.style));
}
BENCHMARK(BM_CachedLabelLookup)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
