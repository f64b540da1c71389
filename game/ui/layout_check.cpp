// Checking panel layouts against their controllers, the string table and the art.
#include "game/ui/layout_check.h"

#include <algorithm>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>

#include "engine/core/read_file.h"
#include "game/core/data_error.h"
#include "game/core/loc_ids.h"
#include "game/presentation/figure_art.h"
#include "game/presentation/ui_art.h"
#include "game/services/loc_table.h"
#include "game/ui/screen_refs.h"

namespace popfall {

namespace {

// Literal label texts are numbers and signs filled in by code: a word there would reach every language untranslated.
bool HasLetters(std::string_view text) {
  // Counts plain ASCII letters, independent of locale: "3/10" and "+5" pass, "x2" is reported.
  return std::any_of(text.begin(), text.end(), [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); });
}

// Appends to the shared list and carries on after a fault, so one run reports everything wrong in
// the tree, parents before children.
void CheckWidget(const PanelLayout& layout, const Widget& w, const LayoutCheckContext& context,
                 std::vector<LayoutFault>& faults) {
  auto fault = [&](std::string message) { faults.push_back({layout.file, w.line, std::move(message)}); };
  if (w.label) {
    // An unset hasString skips this check instead of failing it; hasImage below works the same
    // way. Literal text beside an id is not tested, since the id supplies what is shown.
    if (!w.label->id.empty() && context.hasString && !context.hasString(w.label->id))
      fault("widget '" + w.name + "': label id '" + w.label->id + "' is not in the string table");
    if (w.label->id.empty() && HasLetters(w.label->text))
      fault("widget '" + w.name + "': literal text '" + Excerpt(w.label->text) +
            "' would show untranslated; give a string-table id");
  }
  if (!w.image.empty() && context.hasImage && !context.hasImage(w.image))
    fault("widget '" + w.name + "': image '" + w.image + "' is neither generated nor a PNG under resources");
  if (w.edgeShrink) {
    if (w.children.empty()) fault("widget '" + w.name + "': edgeShrink needs the list's container as a child");
    // BuildPanel looks the arrows up in the same panel's references and can just log a miss at run
    // time; here it becomes a fault with a line. An empty arrow name means there is none.
    const auto refs = layout.References();
    for (const std::string* arrow : {&w.edgeShrink->leftArrow, &w.edgeShrink->rightArrow})
      if (!arrow->empty() && !refs.contains(*arrow))
        fault("widget '" + w.name + "': edgeShrink arrow '" + *arrow + "' is no reference of this panel");
  }
  for (const Widget& child : w.children) CheckWidget(layout, child, context, faults);
}

}  // namespace

std::vector<LayoutFault> CheckLayout(const PanelLayout& layout, const LayoutCheckContext& context) {
  std::vector<LayoutFault> faults;
  const auto refs = layout.References();
  for (const RefSpec& need : ControllerRefs(layout.id)) {
    auto it = refs.find(need.name);
    if (it == refs.end()) {
      faults.push_back({layout.file, 0,
                        "panel " + ToString(layout.id) + ": no widget has the reference '" + std::string(need.name) +
                            "' its controller binds"});
      continue;
    }
    // Node as the required kind accepts a widget of any kind. A required Button found as an Image
    // is reported at that widget's line.
    if (need.kind != WidgetKind::Node && it->second->kind != need.kind)
      faults.push_back({layout.file, it->second->line,
                        "reference '" + std::string(need.name) + "' is a " + ToString(it->second->kind) + "; its controller needs a " +
                            ToString(need.kind)});
  }
  CheckWidget(layout, layout.root, context, faults);
  return faults;
}

LayoutCheckContext ShippedLayoutContext(const std::filesystem::path& resources) {
  // Held by shared_ptr and captured by value, so the returned context and its copies keep the
  // table alive after this function ends.
  auto keys = std::make_shared<std::set<std::string, std::less<>>>();
  std::size_t lines = 0;
  if (const std::optional<std::string> text = engine::ReadWholeFile(resources / "CSVs" / "Loc_Strings.csv")) {
    const std::vector<LocLine> table = SplitLocTable(*text);
    for (const LocLine& line : table) keys->insert(line.key);
    // Counts the table's lines, not the distinct keys, because numeric ids are checked against
    // line positions. If the file cannot be read, the count stays 0 and the key set empty, so
    // every id is refused.
    lines = table.size();
  }
  auto generated = std::make_shared<std::vector<std::string>>(GeneratedUIArtPaths());
  LayoutCheckContext context;
  context.hasString = [keys, lines](std::string_view id) {
    if (keys->contains(id)) return true;
    // An id that is no key may still be a LocIDs name whose value is a line number counted from 1:
    // with 500 lines, 1 to 500 pass, while 0 and 501 fail. A negative value turns into a huge one
    // in the cast and fails the upper limit.
    if (auto number = EnumNames<LocIDs>::Parse(id)) return static_cast<std::size_t>(*number) >= 1 && static_cast<std::size_t>(*number) <= lines;
    return false;
  };
  context.hasImage = [generated, resources](std::string_view path) {
    // Tries the generated paths, then figure art, and touches the disk last. Layout paths carry no
    // extension: "a/b" is looked for as a/b.png under resources.
    return std::find(generated->begin(), generated->end(), path) != generated->end() || MakeFigureArt(path).has_value() ||
           std::filesystem::is_regular_file(resources / (std::string(path) + ".png"));
  };
  return context;
}

std::vector<LayoutFault> CheckPanelLayouts(const std::filesystem::path& resources) {
  PanelLayoutSet set = ReadPanelLayouts(resources);
  // Starts from the faults found while reading, so a layout that could not be read is still
  // reported beside the checks of the others.
  std::vector<LayoutFault> faults = set.faults;
  // Built once for all layouts, so the string table is read and split a single time.
  const LayoutCheckContext context = ShippedLayoutContext(resources);
  for (const PanelLayout& layout : set.layouts)
    for (LayoutFault& fault : CheckLayout(layout, context)) faults.push_back(std::move(fault));
  return faults;
}

}  // namespace popfall
