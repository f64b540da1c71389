// Reading the tutorial file.
#include "game/ui/ftue_data.h"

#include <cmath>
#include <set>

#include <nlohmann/json.hpp>

#include "game/core/data_error.h"
#include "game/services/tuning_json.h"

namespace popfall {

namespace {

using nlohmann::json;

// Turns the tutorial's JSON text into a TutorialData, checking shape as it goes. Read parses the
// document and hands each entry to Button, Chapter (which calls Screen) or Offer; these first find
// a line number, then reject unknown members, then fill a spec whose defaults stand for absent
// optional members. Object, String, Bool, Number and Enum do the type checks, and a failed check
// ends in Fail, which throws, so a caller gets either complete data or none. Links between
// entries, such as a screen's next key, are not checked here.
class TutorialReader {
 public:
  TutorialReader(std::string_view text, std::string_view file) : text_(text), file_(file) {}

  // The [[noreturn]] mark lets callers treat the code after a failed check as unreachable; Enum
  // depends on it, having no return after its last Fail.
  [[noreturn]] void Fail(int line, const std::string& what) const {
    throw DataError(what, std::string(file_), line, "");
  }

  // The line of the first "<member>": "<value>" pair, or of the member alone.
  int LineOf(std::string_view member, const std::string& value = {}) const {
    if (!value.empty()) {
      // The search runs over the raw text, so it needs exactly one space after the colon and a
      // value written without escapes. Anything else falls through to the line of the member
      // alone.
      const std::string pattern = "\"" + std::string(member) + "\": \"" + value + "\"";
      if (std::size_t at = text_.find(pattern); at != std::string_view::npos) return TuningJson::LineAtOffset(text_, at);
    }
    const int line = TuningJson::LineOf(text_, member);
    return line > 0 ? line : 1;
  }

  // Rejecting unknown names turns a misspelt optional member into an error instead of a silently
  // kept default. A member added to a spec must also be added to its caller's allowed list.
  const json& Object(const json& v, int line, std::string_view what, std::initializer_list<std::string_view> allowed) const {
    if (!v.is_object()) Fail(line, std::string(what) + ": expected an object");
    for (const auto& [name, value] : v.items()) {
      bool known = false;
      for (std::string_view a : allowed) known = known || a == name;
      if (!known) Fail(line, std::string(what) + ": unknown member '" + Excerpt(name) + "'");
    }
    return v;
  }

  // An empty string is refused, so an empty field in a finished spec, such as a screen's next or
  // title, can only mean that the member was absent.
  std::string String(const json& v, int line, std::string_view what) const {
    if (!v.is_string()) Fail(line, std::string(what) + ": expected a string");
    std::string s = v.get<std::string>();
    if (s.empty()) Fail(line, std::string(what) + ": expected a non-empty string");
    return s;
  }

  bool Bool(const json& v, int line, std::string_view what) const {
    if (!v.is_boolean()) Fail(line, std::string(what) + ": expected true or false");
    return v.get<bool>();
  }

  float Number(const json& v, int line, std::string_view what, float min, float max) const {
    if (!v.is_number()) Fail(line, std::string(what) + ": expected a number");
    const double d = v.get<double>();
    // Both bounds are inclusive. The finite test comes first because NaN compares false with min
    // and max and would pass the range checks.
    if (!std::isfinite(d) || d < min || d > max)
      Fail(line, std::string(what) + ": expected a number from " + std::to_string(static_cast<int>(min)) + " to " +
                     std::to_string(static_cast<int>(max)));
    return static_cast<float>(d);
  }

  // Matches the text against the enum's own name table, and on failure lists that table's names in
  // the message, so a new entry there is accepted and listed without a change here.
  template <class E>
  E Enum(const json& v, int line, std::string_view what) const {
    const std::string name = String(v, line, what);
    if (auto value = EnumNames<E>::Parse(name)) return *value;
    std::string names;
    for (const auto& entry : EnumTraits<E>::ENTRIES) names += (names.empty() ? "" : ", ") + std::string(entry.name);
    Fail(line, std::string(what) + ": unknown value '" + Excerpt(name) + "' (one of " + names + ")");
  }

  FTUEButtonSpec Button(const json& v) const {
    // The name is looked up before the shape is checked, so even a malformed entry gets a line.
    // The is_object and contains tests must stay in front: indexing a const json by a missing key
    // is undefined.
    int line = LineOf("button", v.is_object() && v.contains("button") && v["button"].is_string()
                                    ? v["button"].get<std::string>()
                                    : std::string());
    Object(v, line, "button", {"button", "panel", "widget", "world", "size", "offset"});
    FTUEButtonSpec b;
    b.line = line;
    if (!v.contains("button")) Fail(line, "button: 'button' is missing");
    b.button = Enum<FTUEButtons>(v["button"], line, "button");
    if (b.button == FTUEButtons::None) Fail(line, "button: None cannot be mapped");
    const bool widget = v.contains("widget"), world = v.contains("world");
    // Equal flags mean both or neither were given. Past this check exactly one is present, so the
    // else branch below can read 'world' without testing for it.
    if (widget == world) Fail(line, "button " + ToString(b.button) + ": needs either 'widget' (with 'panel') or 'world'");
    if (widget) {
      if (!v.contains("panel")) Fail(line, "button " + ToString(b.button) + ": a widget needs its 'panel'");
      b.panel = Enum<PanelID>(v["panel"], line, "panel");
      b.widget = String(v["widget"], line, "widget");
    } else {
      if (v.contains("panel")) Fail(line, "button " + ToString(b.button) + ": a world point has no 'panel'");
      b.world = Enum<FTUEWorldAnchor>(v["world"], line, "world");
    }
    // Optional: without it the spec keeps its default of 240 by 240.
    if (v.contains("size")) {
      const json& s = v["size"];
      if (!s.is_array() || s.size() != 2) Fail(line, "size: expected [width, height]");
      b.size = {Number(s[0], line, "size", 40, 1080), Number(s[1], line, "size", 40, 1920)};
    }
    if (v.contains("offset")) {
      // The world field is set only in the branch above, so it tells here which kind of control
      // this is.
      if (!b.world) Fail(line, "offset: only a world point has one");
      const json& o = v["offset"];
      if (!o.is_array() || o.size() != 2) Fail(line, "offset: expected [x, y]");
      b.offset = {Number(o[0], line, "offset", -1080, 1080), Number(o[1], line, "offset", -1920, 1920)};
    }
    return b;
  }

  FTUEScreenSpec Screen(const json& v) const {
    const std::string key = v.is_object() && v.contains("key") && v["key"].is_string() ? v["key"].get<std::string>() : "";
    // This one line serves for all errors in the screen's members, so a bad 'card' is reported at
    // the screen's key.
    const int line = LineOf("key", key);
    Object(v, line, "screen",
           {"key", "start", "end", "last", "next", "completeOn", "seconds", "focus", "highlight", "arrow", "popup",
            "popupTitle", "popupMessage", "title", "text", "image", "card", "disableMapControls", "onShow",
            "skipWhen", "highlightBubbles"});
    FTUEScreenSpec s;
    s.line = line;
    if (!v.contains("key")) Fail(line, "screen: 'key' is missing");
    s.key = String(v["key"], line, "key");
    const std::string where = "screen '" + Excerpt(s.key) + "'";
    if (v.contains("start")) s.bookmarkStart = Bool(v["start"], line, "start");
    if (v.contains("end")) s.bookmarkEnd = Bool(v["end"], line, "end");
    if (v.contains("last")) s.isLastFTUEScreen = Bool(v["last"], line, "last");
    if (v.contains("next")) s.next = String(v["next"], line, "next");
    if (!v.contains("completeOn")) Fail(line, where + ": 'completeOn' is missing");
    s.completeOn = Enum<FTUEAction>(v["completeOn"], line, "completeOn");
    if (v.contains("seconds")) s.seconds = Number(v["seconds"], line, "seconds", 0.5f, 60);
    // The two sides must agree: Timer without 'seconds' gives true against false and fails, and so
    // does Tap with 'seconds'.
    if ((s.completeOn == FTUEAction::Timer) != v.contains("seconds"))
      Fail(line, where + ": 'seconds' goes with completeOn Timer, and only with it");
    if (v.contains("focus")) s.focus = Enum<FTUEButtons>(v["focus"], line, "focus");
    if (v.contains("highlight")) s.highlight = Enum<FTUEHighlightType>(v["highlight"], line, "highlight");
    if (v.contains("arrow")) s.arrow = Enum<FTUEArrowTypes>(v["arrow"], line, "arrow");
    if (v.contains("popup")) s.popup = Enum<PopupIDs>(v["popup"], line, "popup");
    if (v.contains("popupTitle")) s.popupTitle = String(v["popupTitle"], line, "popupTitle");
    if (v.contains("popupMessage")) s.popupMessage = String(v["popupMessage"], line, "popupMessage");
    if (v.contains("title")) s.title = String(v["title"], line, "title");
    if (!v.contains("text")) Fail(line, where + ": 'text' is missing");
    s.text = String(v["text"], line, "text");
    if (v.contains("image")) s.image = String(v["image"], line, "image");
    if (v.contains("card")) s.card = Enum<FTUECardPlace>(v["card"], line, "card");
    if (v.contains("disableMapControls")) s.disableMapControls = Bool(v["disableMapControls"], line, "disableMapControls");
    if (v.contains("onShow")) s.onShow = Enum<FTUEShowAction>(v["onShow"], line, "onShow");
    if (v.contains("skipWhen")) s.skipWhen = Enum<FTUESkipCondition>(v["skipWhen"], line, "skipWhen");
    if (v.contains("highlightBubbles")) {
      const BallColors kind = Enum<BallColors>(v["highlightBubbles"], line, "highlightBubbles");
      // These three are valid names of the enum, so Enum lets them through, and they have to be
      // refused by hand.
      if (kind == BallColors::NONE || kind == BallColors::Random || kind == BallColors::NUM_COLORS)
        Fail(line, "highlightBubbles: " + ToString(kind) + " is no bubble on the grid (a colour, Null, Infected, WhiteHole or Glitch)");
      s.highlightBubbles = kind;
    }
    return s;
  }

  FTUEChapterSpec Chapter(const json& v) const {
    const std::string name = v.is_object() && v.contains("name") && v["name"].is_string() ? v["name"].get<std::string>() : "";
    const int line = LineOf("name", name);
    Object(v, line, "chapter", {"name", "trigger", "plays", "screens"});
    FTUEChapterSpec c;
    c.line = line;
    if (!v.contains("name")) Fail(line, "chapter: 'name' is missing");
    c.name = String(v["name"], line, "name");
    if (v.contains("trigger")) c.trigger = Enum<FTUEBookmarkTriggerType>(v["trigger"], line, "trigger");
    if (v.contains("plays")) c.plays = Enum<FTUEPlace>(v["plays"], line, "plays");
    // Both fields default to the refused pair, so a chapter that gives neither 'trigger' nor
    // 'plays' fails here.
    if (c.trigger == FTUEBookmarkTriggerType::AutomaticallyPlay && c.plays == FTUEPlace::Anywhere)
      Fail(line, "chapter '" + Excerpt(c.name) + "': an automatic chapter says where it plays (Round or Menus)");
    if (!v.contains("screens") || !v["screens"].is_array() || v["screens"].empty())
      Fail(line, "chapter '" + Excerpt(c.name) + "': expected a non-empty list 'screens'");
    for (const json& screen : v["screens"]) c.screens.push_back(Screen(screen));
    return c;
  }

  FTUEOffer Offer(const json& v) const {
    const int line = LineOf("offer");
    Object(v, line, "offer", {"character", "price"});
    FTUEOffer offer;
    offer.line = line;
    if (!v.contains("character") || !v.contains("price")) Fail(line, "offer: needs 'character' and 'price'");
    offer.character = String(v["character"], line, "character");
    // A price written as 50.0 is a float to the parser and is refused, so no fraction reaches the
    // cast below.
    if (!v["price"].is_number_integer()) Fail(line, "price: expected a whole number of tokens");
    // Going through float loses nothing: it holds whole numbers exactly up to 16777216, far above
    // the limit of 100000.
    offer.price = static_cast<std::int32_t>(Number(v["price"], line, "price", 0, 100000));
    return offer;
  }

  TutorialData Read() const {
    const json doc = TuningJson::Parse(text_, file_);
    Object(doc, 1, "tutorial", {"buttons", "chapters", "offer"});
    TutorialData data;
    data.file = std::string(file_);
    if (doc.contains("offer")) data.offer = Offer(doc["offer"]);
    if (doc.contains("buttons")) {
      if (!doc["buttons"].is_array()) Fail(LineOf("buttons"), "buttons: expected a list");
      for (const json& b : doc["buttons"]) data.buttons.push_back(Button(b));
    }
    // Unlike 'offer' and 'buttons', the chapters are required. The order of the tests matters, as
    // 'chapters' may be indexed only once it is known to exist.
    if (!doc.contains("chapters") || !doc["chapters"].is_array() || doc["chapters"].empty())
      Fail(LineOf("chapters"), "chapters: expected a non-empty list");
    for (const json& c : doc["chapters"]) data.chapters.push_back(Chapter(c));
    return data;
  }

 private:
  // Views, not copies: the caller's text and file name must outlive the reader. Read copies the
  // name into the result.
  std::string_view text_;
  std::string_view file_;
};

}  // namespace

// Returns null for a control that is not mapped, and the first entry if one is listed twice. The
// pointer goes into the buttons vector and dies with it or when it reallocates.
const FTUEButtonSpec* TutorialData::Button(FTUEButtons button) const {
  for (const FTUEButtonSpec& b : buttons)
    if (b.button == button) return &b;
  return nullptr;
}

// The pairs point into this object's own vectors, so they must not be kept after it is destroyed
// or its chapters or screens change.
std::vector<std::pair<const FTUEChapterSpec*, const FTUEScreenSpec*>> TutorialData::Screens() const {
  std::vector<std::pair<const FTUEChapterSpec*, const FTUEScreenSpec*>> all;
  for (const FTUEChapterSpec& chapter : chapters)
    for (const FTUEScreenSpec& screen : chapter.screens) all.emplace_back(&chapter, &screen);
  return all;
}

// The reader is a temporary that lives until Read returns, so its views need the arguments only
// for the length of this call.
TutorialData ParseTutorial(std::string_view text, std::string_view fileName) {
  return TutorialReader(text, fileName).Read();
}

}  // namespace popfall
