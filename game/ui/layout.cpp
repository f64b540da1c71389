// Reading a panel layout file into its widget tree.
#include "game/ui/layout.h"

#include <cmath>
#include <functional>

#include <nlohmann/json.hpp>

#include "game/core/data_error.h"
#include "game/presentation/ui_style.h"
#include "game/services/tuning_json.h"

namespace popfall {

namespace {

using nlohmann::json;

// Walks one file, with the text kept for line numbers in messages.
class LayoutReader {
 public:
  // Both views are kept without copying, so the text and the file name must outlive the reader.
  LayoutReader(std::string_view text, std::string_view file) : text_(text), file_(file) {}

  // Being noreturn, it can end a branch of a function that returns a value, as in Enum, and code
  // after a failed check may rely on what was checked.
  [[noreturn]] void Fail(int line, const std::string& what) const {
    throw DataError(what, std::string(file_), line, "");
  }

  // Used for messages and Widget::line only. It searches the raw text, so widgets sharing a name
  // all get the line of its first appearance, and a name whose quoted form is not in the text gets
  // 0.
  int LineOfName(const std::string& name) const {
    // The widget's "name" value is the first place its text can be found.
    const std::string quoted = "\"" + name + "\"";
    std::size_t at = text_.find(quoted);
    return at == std::string_view::npos ? 0 : TuningJson::LineAtOffset(text_, at);
  }

  float Number(const json& v, int line, std::string_view what) const {
    // The type is tested first, because get on a value of the wrong type would throw the JSON
    // library's own error instead of a DataError. The limit of a million either way is checked as
    // a double, before the value is narrowed to float.
    if (!v.is_number() || !std::isfinite(v.get<double>()) || std::fabs(v.get<double>()) > 1e6)
      Fail(line, std::string(what) + ": expected a number");
    return v.get<float>();
  }

  engine::Vec2 Pair(const json& v, int line, std::string_view what) const {
    if (!v.is_array() || v.size() != 2) Fail(line, std::string(what) + ": expected [x, y]");
    return {Number(v[0], line, what), Number(v[1], line, what)};
  }

  std::string String(const json& v, int line, std::string_view what) const {
    if (!v.is_string()) Fail(line, std::string(what) + ": expected a string");
    return v.get<std::string>();
  }

  bool Bool(const json& v, int line, std::string_view what) const {
    if (!v.is_boolean()) Fail(line, std::string(what) + ": expected true or false");
    return v.get<bool>();
  }

  // Works for the enums declared with POPFALL_ENUM: the file must hold one of the names EnumNames
  // can parse, not a number.
  template <typename E>
  E Enum(const json& v, int line, std::string_view what) const {
    std::string name = String(v, line, what);
    if (auto parsed = EnumNames<E>::Parse(name)) return *parsed;
    Fail(line, std::string(what) + ": unknown value '" + Excerpt(name) + "'");
  }

  // A missing member is an empty list. Order and repeats are kept as written, and a bad entry is
  // reported at the line of the member, not its own.
  std::vector<PanelID> Panels(const json& object, std::string_view member) const {
    std::vector<PanelID> ids;
    auto it = object.find(member);
    if (it == object.end()) return ids;
    const int line = TuningJson::LineOf(text_, member);
    if (!it->is_array()) Fail(line, std::string(member) + ": expected a list of panel ids");
    for (const json& v : *it) ids.push_back(Enum<PanelID>(v, line, member));
    return ids;
  }

  // The other members are looked up as optional, so a misspelt one would pass unnoticed and leave
  // its default in force. A newly supported member must therefore be added to the caller's known
  // list as well as read.
  void CheckMembers(const json& object, std::initializer_list<std::string_view> known, int line,
                    std::string_view where) const {
    for (auto it = object.begin(); it != object.end(); ++it) {
      bool ok = false;
      for (std::string_view k : known) ok = ok || it.key() == k;
      if (!ok) Fail(line, std::string(where) + ": unknown member '" + Excerpt(it.key()) + "'");
    }
  }

  // The order of reading matters: stretch overrides anchor and clears the default size of 100 by
  // 100, and an explicit size is read last so that it can add to the stretch. With stretch [0, 0,
  // 1, 1] and size [-40, -40] the widget is 40 pixels narrower and lower than its parent.
  WidgetRect Rect(const json& w, int line) const {
    WidgetRect r;
    if (auto it = w.find("anchor"); it != w.end()) r.anchorMin = r.anchorMax = Pair(*it, line, "anchor");
    if (auto it = w.find("stretch"); it != w.end()) {
      if (!it->is_array() || it->size() != 4) Fail(line, "stretch: expected [minX, minY, maxX, maxY]");
      r.anchorMin = {Number((*it)[0], line, "stretch"), Number((*it)[1], line, "stretch")};
      r.anchorMax = {Number((*it)[2], line, "stretch"), Number((*it)[3], line, "stretch")};
      r.size = {0, 0};
    }
    // Checked once for both sources, so anchor and stretch obey the same range.
    for (engine::Vec2* v : {&r.anchorMin, &r.anchorMax})
      if (v->x < 0 || v->x > 1 || v->y < 0 || v->y > 1) Fail(line, "anchors are fractions of the parent: 0 to 1");
    if (auto it = w.find("pivot"); it != w.end()) r.pivot = Pair(*it, line, "pivot");
    if (auto it = w.find("pos"); it != w.end()) r.position = Pair(*it, line, "pos");
    if (auto it = w.find("size"); it != w.end()) r.size = Pair(*it, line, "size");
    // Anchors that differ on either axis count as stretched. The size is then an amount added to
    // the span, where zero and negative values make sense; only a fixed widget must have a real
    // width and height.
    const bool stretched = r.anchorMin.x != r.anchorMax.x || r.anchorMin.y != r.anchorMax.y;
    if (!stretched && (r.size.x <= 0 || r.size.y <= 0)) Fail(line, "size: a fixed widget needs a width and height above 0");
    return r;
  }

  WidgetLabel Label(const json& t, int line) const {
    if (!t.is_object()) Fail(line, "text: expected an object");
    CheckMembers(t, {"id", "text", "role", "bold", "upper", "align", "color", "wrap", "tabular", "sample"}, line, "text");
    WidgetLabel l;
    if (auto it = t.find("id"); it != t.end()) l.id = String(*it, line, "text.id");
    if (auto it = t.find("text"); it != t.end()) l.text = String(*it, line, "text.text");
    // The first half is true when id and text are both set or both empty. Both set fails; both
    // empty fails too, unless the file names "text" itself. So {"text": ""} passes as a label that
    // code fills later, while {"role": "Title"} alone does not.
    if (l.id.empty() == l.text.empty() && !(l.id.empty() && t.contains("text")))
      Fail(line, "text: give either an id from the string table or a literal text, not both");
    if (auto it = t.find("role"); it != t.end()) l.role = Enum<TextRole>(*it, line, "text.role");
    if (auto it = t.find("bold"); it != t.end()) l.bold = Bool(*it, line, "text.bold");
    if (auto it = t.find("upper"); it != t.end()) l.upper = Bool(*it, line, "text.upper");
    if (auto it = t.find("wrap"); it != t.end()) l.wrap = Bool(*it, line, "text.wrap");
    if (auto it = t.find("tabular"); it != t.end()) l.tabular = Bool(*it, line, "text.tabular");
    if (auto it = t.find("sample"); it != t.end()) l.sample = String(*it, line, "text.sample");
    if (auto it = t.find("color"); it != t.end()) l.color = Enum<UIColor>(*it, line, "text.color");
    // Matched by hand, since LabelAlign has no name table; the words are lower case, unlike the
    // enum names used elsewhere in the file.
    if (auto it = t.find("align"); it != t.end()) {
      std::string a = String(*it, line, "text.align");
      if (a == "start") l.align = LabelAlign::Start;
      else if (a == "center") l.align = LabelAlign::Center;
      else if (a == "end") l.align = LabelAlign::End;
      else Fail(line, "text.align: expected start, center or end");
    }
    return l;
  }

  EdgeShrinkSettings EdgeShrink(const json& e, int line) const {
    if (!e.is_object()) Fail(line, "edgeShrink: expected an object");
    CheckMembers(e, {"effect", "direction", "proximity", "minScale", "maxScale", "arrows"}, line, "edgeShrink");
    EdgeShrinkSettings s;
    // The one required member: there is no default effect to fall back on, while the others keep
    // the struct's values when left out.
    auto effect = e.find("effect");
    if (effect == e.end()) Fail(line, "edgeShrink.effect: expected ScrollShrink or ShrinkScrollEdgeItems");
    s.effect = Enum<EdgeShrinkEffect>(*effect, line, "edgeShrink.effect");
    if (auto it = e.find("direction"); it != e.end()) s.direction = Enum<ShrinkDirection>(*it, line, "edgeShrink.direction");
    if (auto it = e.find("proximity"); it != e.end()) s.edgeShrinkProximity = Number(*it, line, "edgeShrink.proximity");
    if (auto it = e.find("minScale"); it != e.end()) s.minScale = Number(*it, line, "edgeShrink.minScale");
    if (auto it = e.find("maxScale"); it != e.end()) s.maxScale = Number(*it, line, "edgeShrink.maxScale");
    // Checked after all the reads, so a value from the file is also held against a default it is
    // paired with: a file giving only minScale can still fail on maxScale.
    if (s.edgeShrinkProximity <= 0) Fail(line, "edgeShrink.proximity: expected a distance above 0");
    if (s.minScale < 0 || s.minScale > s.maxScale || s.maxScale > 4)
      Fail(line, "edgeShrink: expected 0 <= minScale <= maxScale <= 4");
    if (auto it = e.find("arrows"); it != e.end()) {
      if (!it->is_array() || it->size() != 2) Fail(line, "edgeShrink.arrows: expected [left reference, right reference]");
      // Stored as reference names only; whether widgets with these references exist is not checked
      // here.
      s.leftArrow = String((*it)[0], line, "edgeShrink.arrows");
      s.rightArrow = String((*it)[1], line, "edgeShrink.arrows");
    }
    return s;
  }

  // Reads one widget and, through itself, everything below it. Until the widget's own name is
  // known, errors are reported at the parent's line; from then on at its own.
  Widget Read(const json& w, int depth, int parentLine) const {
    // The root is at depth 0, so 17 levels pass and the eighteenth fails. The limit keeps this
    // recursion, and the later walks over the finished tree, shallow.
    if (depth > MAX_DEPTH) Fail(parentLine, "widgets nest deeper than " + std::to_string(MAX_DEPTH));
    if (!w.is_object()) Fail(parentLine, "a widget: expected an object");
    Widget out;
    auto name = w.find("name");
    if (name == w.end()) Fail(parentLine, "a widget without a name");
    out.name = String(*name, parentLine, "name");
    if (out.name.empty()) Fail(parentLine, "a widget with an empty name");
    out.line = LineOfName(out.name);
    const int line = out.line;
    // Left until the name has been read, so that the message can say which widget holds the
    // unknown member.
    CheckMembers(w, {"name", "kind", "anchor", "stretch", "pivot", "pos", "size", "text", "image", "style", "ref",
                     "mirror", "edgeShrink", "tint", "children"},
                 line, "widget '" + Excerpt(out.name) + "'");
    if (auto it = w.find("kind"); it != w.end()) out.kind = Enum<WidgetKind>(*it, line, "kind");
    out.rect = Rect(w, line);
    if (auto it = w.find("text"); it != w.end()) out.label = Label(*it, line);
    if (auto it = w.find("image"); it != w.end()) out.image = String(*it, line, "image");
    if (auto it = w.find("style"); it != w.end()) out.style = String(*it, line, "style");
    if (auto it = w.find("ref"); it != w.end()) out.ref = String(*it, line, "ref");
    if (auto it = w.find("mirror"); it != w.end()) out.mirror = Bool(*it, line, "mirror");
    if (auto it = w.find("edgeShrink"); it != w.end()) out.edgeShrink = EdgeShrink(*it, line);
    if (auto it = w.find("tint"); it != w.end()) out.tint = Enum<ColorVariantCategories>(*it, line, "tint");
    // Only what a kind cannot do without is demanded. Other kinds may carry a text or an image
    // too, such as a button with both.
    if (out.kind == WidgetKind::Label && !out.label) Fail(line, "a Label needs a text");
    if (out.kind == WidgetKind::Image && out.image.empty()) Fail(line, "an Image needs an image path");
    if (auto it = w.find("children"); it != w.end()) {
      if (!it->is_array()) Fail(line, "children: expected a list of widgets");
      // Children are kept in file order, which is what makes "the first" well defined in
      // FindWidget and References.
      for (const json& child : *it) out.children.push_back(Read(child, depth + 1, line));
    }
    return out;
  }

  // The clip comes in by value holding the defaults, and only the members present in the file
  // replace them: "On": {"duration": 0.2} keeps the style's scale, opacity and ease. The caller
  // stores the result.
  PanelClip Clip(const json& c, PanelClip clip, int line, std::string_view name) const {
    if (!c.is_object()) Fail(line, std::string(name) + ": expected an object");
    CheckMembers(c, {"duration", "scale", "opacity", "ease"}, line, name);
    if (auto it = c.find("duration"); it != c.end()) clip.duration = Number(*it, line, "duration");
    if (clip.duration < 0 || clip.duration > 10) Fail(line, std::string(name) + ".duration: 0 to 10 seconds");
    if (auto it = c.find("scale"); it != c.end()) {
      // The pair means from and to here, not x and y: [0.8, 1] grows from 0.8 to full size.
      engine::Vec2 s = Pair(*it, line, "scale");
      clip.scaleFrom = s.x;
      clip.scaleTo = s.y;
    }
    if (auto it = c.find("opacity"); it != c.end()) {
      engine::Vec2 o = Pair(*it, line, "opacity");
      clip.opacityFrom = o.x;
      clip.opacityTo = o.y;
    }
    if (auto it = c.find("ease"); it != c.end()) {
      std::string e = String(*it, line, "ease");
      // The ease names are the file format's own and differ from the enum's, so a new ease needs
      // an entry here and in the message below.
      static const std::pair<std::string_view, engine::Ease> EASES[] = {
          {"linear", engine::Ease::Linear}, {"in", engine::Ease::InQuad},          {"out", engine::Ease::OutQuad},
          {"inOut", engine::Ease::InOutQuad}, {"outBack", engine::Ease::OutBack}};
      bool found = false;
      for (auto& [n, ease] : EASES)
        if (n == e) clip.ease = ease, found = true;
      if (!found) Fail(line, std::string(name) + ".ease: expected linear, in, out, inOut or outBack");
    }
    return clip;
  }

  static constexpr int MAX_DEPTH = 16;

 private:
  std::string_view text_;
  std::string_view file_;
};

// A parent goes in before its children, and emplace leaves an existing key alone, so the first
// widget in layout order keeps a repeated reference.
void CollectReferences(const Widget& w, std::map<std::string, const Widget*, std::less<>>& out) {
  if (!w.ref.empty()) out.emplace(w.ref, &w);
  for (const Widget& child : w.children) CollectReferences(child, out);
}

}  // namespace

std::map<std::string, PanelClip, std::less<>> DefaultPanelClips() {
  using namespace ui_style;
  // Filled by position: duration, scale from and to, opacity from and to, ease. Reordering
  // PanelClip's fields would silently change the motion. The idle clips last no time and hold one
  // state: fully shown for OnIdle, fully transparent for OffIdle.
  return {
      {"On", {PANEL_ON_SECONDS, PANEL_ON_SCALE, 1, 0, 1, engine::Ease::OutBack}},
      {"OnIdle", {0, 1, 1, 1, 1, engine::Ease::Linear}},
      {"Off", {PANEL_OFF_SECONDS, 1, PANEL_OFF_SCALE, 1, 0, engine::Ease::InQuad}},
      {"OffIdle", {0, 1, 1, 0, 0, engine::Ease::Linear}},
  };
}

// The pointers lead into this layout's own tree, so they hold only while the layout lives and its
// widgets stay unchanged. In a copy of the layout, the map must be asked for again.
std::map<std::string, const Widget*, std::less<>> PanelLayout::References() const {
  std::map<std::string, const Widget*, std::less<>> refs;
  CollectReferences(root, refs);
  return refs;
}

// Checks the outer object first, then the panel's settings, the clips and last the widget tree.
// The first error throws, so a caller gets a complete layout or none.
PanelLayout ParsePanelLayout(std::string_view text, std::string_view fileName) {
  json doc = TuningJson::Parse(text, fileName);
  LayoutReader reader(text, fileName);
  if (!doc.is_object()) reader.Fail(1, "expected an object with \"panel\" and \"root\"");
  reader.CheckMembers(doc, {"panel", "history", "blocksInput", "darken", "showWith", "hideWhenShown", "hideWith",
                            "clips", "root"},
                      1, "layout");
  PanelLayout layout;
  layout.file = std::string(fileName);
  auto panel = doc.find("panel");
  if (panel == doc.end()) reader.Fail(1, "\"panel\": the panel's id is missing");
  layout.id = reader.Enum<PanelID>(*panel, TuningJson::LineOf(text, "panel"), "panel");
  // The three flags are optional; a missing one keeps the default set in PanelLayout.
  if (auto it = doc.find("history"); it != doc.end())
    layout.addToNavigationHistory = reader.Bool(*it, TuningJson::LineOf(text, "history"), "history");
  if (auto it = doc.find("blocksInput"); it != doc.end())
    layout.blocksInput = reader.Bool(*it, TuningJson::LineOf(text, "blocksInput"), "blocksInput");
  if (auto it = doc.find("darken"); it != doc.end())
    layout.darken = reader.Bool(*it, TuningJson::LineOf(text, "darken"), "darken");
  layout.otherPanelsToShow = reader.Panels(doc, "showWith");
  layout.otherPanelsToNotShow = reader.Panels(doc, "hideWhenShown");
  layout.otherPanelsToDisableWithThis = reader.Panels(doc, "hideWith");
  // The defaults go in first, so all four clips exist whatever the file gives, and the lookup
  // below can use the map's keys as the list of allowed names.
  layout.clips = DefaultPanelClips();
  if (auto it = doc.find("clips"); it != doc.end()) {
    const int line = TuningJson::LineOf(text, "clips");
    if (!it->is_object()) reader.Fail(line, "clips: expected an object of On, OnIdle, Off, OffIdle");
    for (auto c = it->begin(); c != it->end(); ++c) {
      auto known = layout.clips.find(c.key());
      if (known == layout.clips.end())
        reader.Fail(line, "clips: '" + Excerpt(c.key()) + "' is not one of On, OnIdle, Off, OffIdle");
      // Written back over the default it started from, so clips the file does not mention stay
      // untouched.
      known->second = reader.Clip(c.value(), known->second, TuningJson::LineOf(text, c.key()), c.key());
    }
  }
  auto root = doc.find("root");
  if (root == doc.end()) reader.Fail(1, "\"root\": the panel's widget tree is missing");
  // The line of "root" stands in for a parent's line, for errors found before the root widget's
  // name is known.
  layout.root = reader.Read(*root, 0, TuningJson::LineOf(text, "root"));
  return layout;
}

// Depth first, the widget itself before its children, so a match deep in an early branch wins over
// a shallower one in a later branch. The pointer leads into the given tree and lives no longer
// than it.
const Widget* FindWidget(const Widget& root, std::string_view name) {
  if (root.name == name) return &root;
  for (const Widget& child : root.children)
    if (const Widget* found = FindWidget(child, name)) return found;
  return nullptr;
}

}  // namespace popfall
