// Layout text checker: builds every panel of resources/UI/ as the game does,
// lays each of its labels out in every language with the game's text engine,
// fonts and fit rule inside the label's own rect, and prints "file:line: message"
// for a text that overflows, needs the ellipsis, or has a glyph no font has,
// and for two texts side by side that come nearer than MIN_TEXT_GAP; exit 1
// on any, 0 otherwise.
//
//   layout_text_check [RESOURCES]      (default: the source tree's resources/)
#include "game/core/data_error.h"
#include "game/ui/ftue_data.h"
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/read_file.h"
#include "engine/engine.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "engine/text/font_set.h"
#include "engine/text/text_engine.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_text.h"
#include "game/core/enum_names.h"
#include "game/core/loc_ids.h"
#include "game/services/label_text.h"
#include "game/services/loc_numbers.h"
#include "game/services/loc_table.h"
#include "game/services/loc_text.h"
#include "game/services/ui_loc_label.h"
#include "game/ui/layout_builder.h"
#include "game/ui/panel.h"
#include "game/services/loc_languages.h"
#include "game/ui/panel_layouts.h"
#include "game/ui/ui_stack.h"

namespace {

namespace fs = std::filesystem;
using popfall::Languages;

// What code puts into a label or a placeholder: a long count or score.
std::string SampleNumber(Languages language) { return popfall::FormatNumber(1234567, language); }

std::vector<std::string> Substitutes(const std::string& text, Languages language) {
  std::vector<std::string> values;
  std::set<int> used = popfall::PlaceholdersIn(text);
  const int highest = used.empty() ? -1 : *used.rbegin();
  for (int i = 0; i <= highest; ++i) values.push_back(SampleNumber(language));
  return values;
}

// The widget a label object belongs to (a button's or badge's text is its child).
const popfall::Widget* Find(const popfall::Widget& w, const std::string& name) {
  if (w.name == name) return &w;
  for (const popfall::Widget& c : w.children)
    if (const popfall::Widget* found = Find(c, name)) return found;
  return nullptr;
}

// What code shows in a label without an id: the layout's widest sample, digits grouped as the language groups them.
std::string NumberSample(const popfall::Widget* w, Languages language) {
  const std::string sample = w && w->label ? w->label->sample : std::string();
  if (sample.empty()) return SampleNumber(language);
  if (sample.find_first_not_of("0123456789") == std::string::npos) return popfall::FormatNumber(std::stoll(sample), language);
  return sample;
}

// Texts side by side (the bar's captions) read as one when they nearly touch.
constexpr float MIN_TEXT_GAP = 24;

// A label as laid out: its rect, and in each language how wide its widest text is.
struct LaidOutLabel {
  std::string widget;
  int line = 0;
  engine::Rect rect;
  engine::TextAlign align = engine::TextAlign::Center;
  std::map<Languages, float> width;
};

// Where a text of that width lies inside its rect.
std::pair<float, float> Ink(const LaidOutLabel& l, Languages language) {
  const float w = l.width.at(language);
  const bool rtl = popfall::IsRightToLeft(language);
  const engine::TextAlign a = l.align;
  if (a == engine::TextAlign::Left || (a == engine::TextAlign::Start && !rtl) || (a == engine::TextAlign::End && rtl))
    return {l.rect.x, l.rect.x + w};
  if (a == engine::TextAlign::Right || a == engine::TextAlign::Start || a == engine::TextAlign::End)
    return {l.rect.x + l.rect.w - w, l.rect.x + l.rect.w};
  const float mid = l.rect.x + l.rect.w / 2;
  return {mid - w / 2, mid + w / 2};
}

// Pairs of labels on one line whose rects lie side by side, with their texts nearer than the gap.
int CheckGaps(const popfall::PanelLayout& layout, const std::vector<LaidOutLabel>& labels) {
  int faults = 0;
  for (std::size_t i = 0; i < labels.size(); ++i)
    for (std::size_t j = 0; j < labels.size(); ++j) {
      const LaidOutLabel &a = labels[i], &b = labels[j];  // a left of b
      const bool oneLine = std::min(a.rect.y + a.rect.h, b.rect.y + b.rect.h) > std::max(a.rect.y, b.rect.y);
      if (i == j || !oneLine || a.rect.x + a.rect.w > b.rect.x + 0.5f) continue;
      for (const auto& [language, ignored] : a.width) {
        if (!b.width.contains(language)) continue;
        const float gap = Ink(b, language).first - Ink(a, language).second;
        if (gap >= MIN_TEXT_GAP) continue;
        faults++;
        std::printf("%s:%d: %s: labels '%s' and '%s' in %s are %d px apart (at least %d)\n", layout.file.c_str(), a.line,
                    popfall::ToString(layout.id).c_str(), a.widget.c_str(), b.widget.c_str(),
                    popfall::ToString(language).c_str(), static_cast<int>(gap), static_cast<int>(MIN_TEXT_GAP));
        break;
      }
    }
  return faults;
}

}  // namespace

int main(int argc, char** argv) {
  engine::Log::SetLevel(engine::LogLevel::Off);
  const fs::path resources = argc > 1 ? fs::path(argv[1]) : fs::path(POPFALL_SOURCE_RESOURCES);
  const std::optional<std::string> table = engine::ReadWholeFile(resources / "CSVs" / "Loc_Strings.csv");
  if (!table) {
    std::printf("%s: the string table could not be read\n", (resources / "CSVs/Loc_Strings.csv").string().c_str());
    return 1;
  }
  std::map<std::string, std::vector<std::string>, std::less<>> cells;
  std::vector<popfall::LocLine> lines = popfall::SplitLocTable(*table);
  for (const popfall::LocLine& line : lines) cells[line.key] = line.cells;
  auto cellsOf = [&](const std::string& key) -> const std::vector<std::string>* {
    if (auto it = cells.find(key); it != cells.end()) return &it->second;
    if (auto id = popfall::EnumNames<popfall::LocIDs>::Parse(key)) {
      const auto n = static_cast<std::size_t>(*id);
      if (n >= 1 && n <= lines.size()) return &lines[n - 1].cells;
    }
    return nullptr;
  };

  engine::TextEngine text(engine::DefaultFontDirs(resources));
  if (!text.HasFonts()) {
    std::printf("%s: no fonts found; install fonts-noto-core and fonts-noto-cjk\n", resources.string().c_str());
    return 1;
  }
  popfall::PanelLayoutSet set = popfall::ReadPanelLayouts(resources);
  int faults = static_cast<int>(set.faults.size()), laidOut = 0;
  for (const popfall::LayoutFault& f : set.faults) std::printf("%s:%d: %s\n", f.file.c_str(), f.line, f.message.c_str());

  // The tutorial card's labels show every screen's texts, not only the layout's own.
  std::map<std::string, std::vector<std::string>, std::less<>> tutorialKeys;
  if (std::ifstream tutorial(resources / (std::string(popfall::TUTORIAL_RESOURCE) + ".json"), std::ios::binary); tutorial) {
    std::ostringstream text;
    text << tutorial.rdbuf();
    try {
      const popfall::TutorialData data = popfall::ParseTutorial(text.str(), "Tutorial");
      for (const auto& [chapter, screen] : data.Screens()) {
        if (!screen->title.empty()) tutorialKeys["CardTitle"].push_back(screen->title);
        tutorialKeys["CardText"].push_back(screen->text);
      }
    } catch (const popfall::DataError&) {
      // The validator reports a broken tutorial file.
    }
  }

  engine::Engine scene;
  engine::GameObject* canvas = scene.world().CreateObject("Canvas");
  canvas->AddComponent<engine::Canvas>();
  for (const popfall::PanelLayout& layout : set.layouts) {
    popfall::BuiltPanel built = popfall::BuildPanel(scene.world(), canvas, layout);
    // Rows and columns place their children as the first frame would.
    std::vector<popfall::UIStack*> stacks;
    built.panel->gameObject().GetComponentsInChildren(stacks);
    for (popfall::UIStack* stack : stacks) stack->LateUpdate();
    std::vector<LaidOutLabel> laidOutLabels;
    std::vector<engine::UIText*> texts;
    built.panel->gameObject().GetComponentsInChildren(texts);
    for (engine::UIText* label : texts) {
      engine::GameObject& object = label->gameObject();
      auto* loc = object.GetComponent<popfall::UILocLabelText>();
      const engine::Rect rect = object.GetComponent<engine::RectTransform>()->CanvasRect();
      const std::string widget = object.name() == "Text" && object.transform().Parent()
                                     ? object.transform().Parent()->name()
                                     : object.name();
      const popfall::Widget* w = Find(layout.root, widget);
      const int line = w ? w->line : 0;
      std::vector<std::string> keys;
      if (loc) keys.push_back(loc->locKey);
      if (layout.id == popfall::PanelID::FTUE)
        if (auto it = tutorialKeys.find(widget); it != tutorialKeys.end()) keys.insert(keys.end(), it->second.begin(), it->second.end());
      if (keys.empty()) keys.emplace_back();
      LaidOutLabel& laid = laidOutLabels.emplace_back(LaidOutLabel{widget, line, rect, label->align, {}});
      for (const std::string& key : keys)
        for (const auto& entry : popfall::EnumNames<Languages>::Entries()) {
          const Languages language = entry.value;
          std::string cell;
          if (loc) {
            const std::vector<std::string>* row = cellsOf(key);
            if (!row || row->size() <= static_cast<std::size_t>(language)) continue;  // the validator reports it
            cell = (*row)[static_cast<std::size_t>(language)];
          } else {
            cell = NumberSample(w, language);
          }
          popfall::LabelTextStyle style = popfall::StyleLabelText(cell, language, label->fontSize,
                                                                  loc && loc->forceUpperCase, Substitutes(cell, language));
          engine::TextMetrics m = engine::FitLabel(text, style.text, style.language, style.fontSize, {rect.w, rect.h},
                                                   label->bold, style.font);
          laidOut++;
          laid.width[language] = std::max(laid.width[language], m.size.x);
          if (m.Fits()) continue;
          faults++;
          std::printf("%s:%d: %s: label '%s' (%s) in %s: %s\n", layout.file.c_str(), line, popfall::ToString(layout.id).c_str(),
                      widget.c_str(), loc ? key.c_str() : "a number",
                      popfall::ToString(language).c_str(),
                      m.missingGlyphs > 0 ? (std::to_string(m.missingGlyphs) + " glyph(s) missing").c_str()
                      : m.ellipsized     ? "needs the ellipsis"
                                         : ("overflows its rect (" + std::to_string(int(m.size.x)) + "x" + std::to_string(int(m.size.y)) + " in " + std::to_string(int(rect.w)) + "x" + std::to_string(int(rect.h)) + ")").c_str());
        }
    }
    faults += CheckGaps(layout, laidOutLabels);
  }
  std::printf("layout_text_check: %d labels laid out, %d faults\n", laidOut, faults);
  return faults == 0 ? 0 : 1;
}
