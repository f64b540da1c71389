// Layout files: what a good one gives, what a broken one says, and the validator's checks.
#include <gtest/gtest.h>

#include <string>

#include "game/core/data_error.h"
#include "game/ui/layout.h"
#include "game/ui/layout_check.h"

namespace popfall {
namespace {

// Drives the two stages a layout passes through. ParsePanelLayout turns JSON text into a
// PanelLayout or throws a DataError with the resource, line and message, so it stops at one fault;
// CheckLayout takes a parsed layout and returns a list of faults, asking the context's callbacks
// whether a string or image exists. The reader tests feed the first stage good, broken and too
// deep text, and the check tests need text that parses before they can judge it.
constexpr const char* GOOD = R"({
  "panel": "Pause",
  "history": false,
  "darken": true,
  "showWith": ["Darkenator"],
  "clips": { "Off": { "duration": 0.5, "ease": "in" } },
  "root": { "name": "Card", "kind": "Card", "anchor": [0.5, 0.5], "size": [800, 900],
    "children": [
      { "name": "Resume", "kind": "Button", "ref": "resumeButton", "stretch": [0, 1, 1, 1], "pos": [0, -80], "size": [-80, 140],
        "text": { "id": "Pause_Resume", "upper": true, "align": "start" } }
    ] }
})";

TEST(PanelLayoutReader, ReadsTheTreeRectsRefsAndClips) {
  PanelLayout layout = ParsePanelLayout(GOOD, "UI/Pause.json");
  EXPECT_EQ(layout.id, PanelID::Pause);
  EXPECT_FALSE(layout.addToNavigationHistory);
  EXPECT_TRUE(layout.darken);
  EXPECT_EQ(layout.otherPanelsToShow, std::vector<PanelID>{PanelID::Darkenator});
  ASSERT_EQ(layout.root.children.size(), 1u);
  const Widget& resume = layout.root.children[0];
  EXPECT_EQ(resume.kind, WidgetKind::Button);
  EXPECT_EQ(resume.line, 9);
  EXPECT_EQ(resume.rect.anchorMin, (engine::Vec2{0, 1}));
  EXPECT_EQ(resume.rect.anchorMax, (engine::Vec2{1, 1}));
  EXPECT_EQ(resume.rect.size, (engine::Vec2{-80, 140}));
  ASSERT_TRUE(resume.label);
  EXPECT_EQ(resume.label->id, "Pause_Resume");
  EXPECT_EQ(resume.label->align, LabelAlign::Start);
  // References holds pointers into the layout's own tree, so the address must match and not merely
  // the contents.
  EXPECT_EQ(layout.References().at("resumeButton"), &resume);
  // A clip named in the file changes only what it names; the rest keeps the style's motion.
  const PanelClip& off = layout.clips.at("Off");
  EXPECT_FLOAT_EQ(off.duration, 0.5f);
  EXPECT_EQ(off.ease, engine::Ease::InQuad);
  EXPECT_FLOAT_EQ(off.opacityTo, 0);
  // GOOD has no On clip, yet the map holds one: clips the file leaves out are filled in from the
  // defaults.
  EXPECT_FLOAT_EQ(layout.clips.at("On").duration, DefaultPanelClips().at("On").duration);
}

TEST(PanelLayoutReader, BrokenFilesSayWhatAndWhere) {
  struct Case {
    const char* text;
    int line;
    // Matched as a part of the message; the empty text of the truncated case is found in any
    // string, so there only the resource and line are tested.
    const char* message;
  };
  // In the last row 1e300 is valid JSON and fits a double but is too large for a float, and the
  // reader has to refuse it.
  const Case cases[] = {
      {"{\"panel\": \"Pause\",\n \"root\": ", 2, ""},
      {"[1, 2]", 1, "expected an object"},
      {"{\"root\": {\"name\": \"A\"}}", 1, "the panel's id is missing"},
      {"{\"panel\": \"Pauze\", \"root\": {\"name\": \"A\"}}", 1, "unknown value 'Pauze'"},
      {"{\"panel\": \"Pause\"}", 1, "widget tree is missing"},
      {"{\"panel\": \"Pause\",\n\"root\": {\"name\": \"A\",\n \"kind\": \"Buton\"}}", 2, "unknown value 'Buton'"},
      {"{\"panel\": \"Pause\", \"root\": {\"name\": \"A\", \"size\": [0, 10]}}", 1, "above 0"},
      {"{\"panel\": \"Pause\", \"root\": {\"name\": \"A\", \"anchor\": [2, 0]}}", 1, "0 to 1"},
      {"{\"panel\": \"Pause\", \"root\": {\"name\": \"A\", \"colour\": 1}}", 1, "unknown member 'colour'"},
      {"{\"panel\": \"Pause\", \"root\": {\"name\": \"A\", \"kind\": \"Label\"}}", 1, "a Label needs a text"},
      {"{\"panel\": \"Pause\", \"root\": {\"name\": \"A\", \"text\": {\"id\": \"X\", \"text\": \"1\"}}}", 1, "not both"},
      {"{\"panel\": \"Pause\", \"root\": {\"name\": \"A\", \"children\": [{\"kind\": \"Node\"}]}}", 1, "without a name"},
      {"{\"panel\": \"Pause\", \"clips\": {\"Spin\": {}}, \"root\": {\"name\": \"A\"}}", 1, "'Spin' is not one of"},
      {"{\"panel\": \"Pause\", \"clips\": {\"On\": {\"duration\": -1}}, \"root\": {\"name\": \"A\"}}", 1, "0 to 10 seconds"},
      {"{\"panel\": \"Pause\", \"root\": {\"name\": \"A\", \"pos\": [1e300, 0]}}", 1, "expected a number"},
  };
  for (const Case& c : cases) {
    try {
      ParsePanelLayout(c.text, "UI/Broken.json");
      // Reached only when nothing was thrown. It records the failure without leaving the loop, so
      // the remaining rows still run.
      ADD_FAILURE() << "read without a fault: " << c.text;
    } catch (const DataError& e) {
      EXPECT_EQ(e.Resource(), "UI/Broken.json") << c.text;
      EXPECT_EQ(e.Line(), c.line) << c.text << " -> " << e.what();
      EXPECT_NE(e.Message().find(c.message), std::string::npos) << c.text << " -> " << e.Message();
    }
  }
}

TEST(PanelLayoutReader, DeepNestingFailsInsteadOfExhaustingTheStack) {
  std::string text = "{\"panel\": \"Pause\", \"root\": ";
  // Each pass opens one widget inside the previous one's children, and the next loop closes all
  // 40, so the text is well-formed JSON and its depth is what gets refused.
  for (int i = 0; i < 40; ++i) text += "{\"name\": \"n" + std::to_string(i) + "\", \"children\": [";
  for (int i = 0; i < 40; ++i) text += "]}";
  text += "}";
  EXPECT_THROW(ParsePanelLayout(text, "UI/Deep.json"), DataError);
}

TEST(PanelLayoutCheck, FaultsNameTheWidgetAndWhatIsWrong) {
  const PanelLayout good = ParsePanelLayout(R"({"panel": "GameOverlay", "root": {"name": "R", "children": [
    {"name": "G", "ref": "gameOverHierarchy"}, {"name": "S", "ref": "successHierarchy"}, {"name": "F", "ref": "failHierarchy"}]}})",
                                            "UI/GameOverlay.json");
  LayoutCheckContext context;
  context.hasString = [](std::string_view id) { return id == "Known"; };
  context.hasImage = [](std::string_view path) { return path == "UI/Icons/Known"; };
  EXPECT_TRUE(CheckLayout(good, context).empty());

  struct Case {
    const char* text;
    const char* fault;
  };
  // Each row must yield exactly one fault, so the rest of it is kept valid: the Label in the Pause
  // row uses the id 'Known', and the other three references sit on Buttons.
  const Case cases[] = {
      {R"({"panel": "GameOverlay", "root": {"name": "R", "children": [{"name": "G", "ref": "gameOverHierarchy"}, {"name": "S", "ref": "successHierarchy"}]}})",
       "no widget has the reference 'failHierarchy'"},
      {R"({"panel": "Pause", "root": {"name": "R", "children": [{"name": "A", "kind": "Label", "ref": "resumeButton", "text": {"id": "Known"}},
        {"name": "B", "kind": "Button", "ref": "restartButton"}, {"name": "C", "kind": "Button", "ref": "settingsButton"}, {"name": "D", "kind": "Button", "ref": "quitButton"}]}})",
       "reference 'resumeButton' is a Label; its controller needs a Button"},
      {R"({"panel": "Credits", "root": {"name": "R", "kind": "Label", "text": {"id": "Unknown"}}})", "label id 'Unknown' is not in the string table"},
      {R"({"panel": "Credits", "root": {"name": "R", "kind": "Label", "text": {"text": "Hello"}}})", "would show untranslated"},
      {R"({"panel": "Credits", "root": {"name": "R", "kind": "Image", "image": "UI/Icons/Nope"}})", "image 'UI/Icons/Nope'"},
  };
  for (const Case& c : cases) {
    std::vector<LayoutFault> faults = CheckLayout(ParsePanelLayout(c.text, "UI/X.json"), context);
    // Fatal, unlike the check after it, because faults[0] would read past the end of an empty
    // list.
    ASSERT_EQ(faults.size(), 1u) << c.text;
    EXPECT_NE(faults[0].message.find(c.fault), std::string::npos) << faults[0].message;
  }
}

TEST(PanelLayoutCheck, TheShippedLayoutsPass) {
  for (const LayoutFault& fault : CheckPanelLayouts(POPFALL_SOURCE_RESOURCES))
    ADD_FAILURE() << fault.file << ":" << fault.line << ": " << fault.message;
}

}  // namespace
}  // namespace popfall
