// Items of a scrolling list shrink as they leave it: the scale each position
// gets under the two effects, a list built from a layout with its arrows, and
// the character list as a finger scrolls it.
#include <gtest/gtest.h>

#include <string>

#include "game/core/data_error.h"
#include "game/ui/edge_shrink.h"
#include "game/ui/edge_shrink_rules.h"
#include "tests/game/ui/character_screens_fixture.h"
#include "tests/game/ui/panel_fixture.h"

namespace popfall::testing {
namespace {

// ScrollShrinkScale takes the centre's offset from the middle of the view and half the view's
// length. The distance left to the nearer edge, divided by the proximity, is the raw scale, and
// minScale and maxScale then bound it. At offset 430 that is (500 - 430) / 100 = 0.7. At 480 it is
// 0.2, which a minScale of 0.5 lifts to 0.5.
TEST(EdgeShrinkRules, AScrollViewsItemShrinksWithItsDistanceToTheNearerEdge) {
  // A viewport 1000 long (half 500), shrinking over the last 100.
  struct Case {
    // Offset and scale follow the sign rule that both edges behave alike: 430 and -430 must give
    // the same 0.7. The bounds vary by row so that each of them is seen to take effect.
    float offset, minScale, maxScale, scale;
    const char* what;
  } cases[] = {
      {0, 0.5f, 1, 1, "in the middle"},
      {400, 0.5f, 1, 1, "its proximity from the bottom edge"},
      {-400, 0.5f, 1, 1, "its proximity from the top edge"},
      {430, 0, 1, 0.7f, "70 from the bottom edge"},
      {-430, 0, 1, 0.7f, "70 from the top edge"},
      {480, 0.5f, 1, 0.5f, "nearer than the smallest scale allows"},
      {500, 0, 1, 0, "its centre on the edge"},
      {650, 0.3f, 1, 0.3f, "past the edge"},
      {0, 0.5f, 0.8f, 0.8f, "the largest scale caps the middle"},
  };
  for (const Case& c : cases) {
    // Only the two bounds are set. The proximity stays at its default, and the expected numbers
    // hold only while that default is 100.
    EdgeShrinkSettings settings;
    settings.minScale = c.minScale;
    settings.maxScale = c.maxScale;
    EXPECT_NEAR(ScrollShrinkScale(c.offset, 500, settings), c.scale, 1e-5f) << c.what;
  }
}

// The value runs from 0 at the left limit to 1 at the right and rests at 0.5. The curve ends half
// a proximity inside the frame: at 75 the value is (75 - 50) / 100 = 0.25, and at 40 it would be
// negative, so it is held at 0. The right side mirrors this, 925 giving 1 - 0.25 = 0.75.
TEST(EdgeShrinkRules, AFramesItemFollowsTheCurveAtTheLimitsAndCallsItsArrow) {
  // A frame from 0 to 1000, the curve over the last 100 at each side.
  struct Case {
    // An item may call an arrow while it is still faintly visible: at 55 the left arrow is due
    // though the scale is 0.1, not yet 0.
    float at, value;
    bool left, right;
    float scale;
    const char* what;
  } cases[] = {
      {500, 0.5f, false, false, 1, "in the middle: at rest"},
      {100, 0.5f, false, false, 1, "its proximity from the left limit"},
      {75, 0.25f, false, false, 0.5f, "on its way out to the left"},
      {55, 0.05f, true, false, 0.1f, "in the last tenth: the left arrow is due"},
      {40, 0, true, false, 0, "half the proximity in: gone"},
      {-300, 0, true, false, 0, "past the left limit"},
      {925, 0.75f, false, false, 0.5f, "on its way out to the right"},
      {945, 0.95f, false, true, 0.1f, "in the last tenth: the right arrow is due"},
      {1300, 1, false, true, 0, "past the right limit"},
  };
  for (const Case& c : cases) {
    const EdgeValue edge = ShrinkScrollEdgeValue(c.at, 0, 1000, 100);
    EXPECT_NEAR(edge.value, c.value, 1e-5f) << c.what;
    EXPECT_EQ(edge.leftArrowDue, c.left) << c.what;
    EXPECT_EQ(edge.rightArrowDue, c.right) << c.what;
    // The scale doubles the value's distance from the nearer end: 0.25 and 0.75 both give 0.5, and
    // 0.5 gives full size. Default settings must leave the smallest scale at 0, or the rows
    // expected to vanish would fail.
    EXPECT_NEAR(EdgeValueScale(edge.value, EdgeShrinkSettings{}), c.scale, 1e-5f) << c.what;
  }
}

// A column of three rows 100 high in a frame 1000 high, arrows outside it.
constexpr const char* FRAME_LAYOUT = R"({"panel": "Credits", "root": {"name": "Root", "stretch": [0, 0, 1, 1], "children": [
  {"name": "List", "anchor": [0, 0], "pivot": [0, 0], "pos": [100, 200], "size": [400, 1000],
   "edgeShrink": {"effect": "ShrinkScrollEdgeItems", "proximity": 100, "minScale": 0.2, "arrows": ["up", "down"]},
   "children": [
    {"name": "Rows", "anchor": [0, 0], "pivot": [0, 0], "size": [400, 1000], "children": [
      {"name": "Top", "anchor": [0, 0], "pivot": [0, 0], "pos": [0, 0], "size": [400, 100]},
      {"name": "Middle", "anchor": [0, 0], "pivot": [0, 0], "pos": [0, 450], "size": [400, 100]},
      {"name": "Bottom", "anchor": [0, 0], "pivot": [0, 0], "pos": [0, 900], "size": [400, 100]}]}]},
  {"name": "Up", "ref": "up", "anchor": [0, 0], "pos": [300, 150], "size": [120, 120]},
  {"name": "Down", "ref": "down", "anchor": [0, 0], "pos": [300, 1250], "size": [120, 120]}]}})";

// Tests set root_ to the built panel before they call any helper here, because every lookup starts
// from it.
class FrameEdges : public PanelFixture {
 protected:
  engine::GameObject* Find(const char* name) const { return Deep(root_, name); }
  // Searches depth first, going through a child's whole subtree before its next sibling, and
  // returns the first match. The starting object itself is not compared, and a name found nowhere
  // gives null, which Scale and Centre would dereference. Names in the layout therefore have to be
  // unique and spelled exactly: "Up" is the object, "up" its reference.
  static engine::GameObject* Deep(engine::GameObject* o, std::string_view name) {
    for (engine::GameObject* child : o->transform().Children()) {
      if (child->name() == name) return child;
      if (engine::GameObject* found = Deep(child, name)) return found;
    }
    return nullptr;
  }
  float Scale(const char* row) const { return Find(row)->GetComponent<engine::RectTransform>()->localScale.x; }
  engine::Vec2 Centre(const char* row) const {
    // The rows have their pivot at a corner. Scaling a 400 by 100 row to 0.2 about that corner
    // alone would move its centre from (200, 50) to (40, 10), so comparing centres shows whether
    // the shrink makes up for the pivot.
    return Find(row)->GetComponent<engine::RectTransform>()->CanvasRect().Center();
  }
  engine::GameObject* root_ = nullptr;
};

TEST_F(FrameEdges, ALayoutsListShrinksItsRowsInPlaceAndShowsTheArrowOfEachSideWithMore) {
  const PanelLayout layout = ParsePanelLayout(FRAME_LAYOUT, "Credits.json");
  root_ = &BuildPanel(engine_->world(), managerObject_, layout).panel->gameObject();
  Start();
  // Taken before the panel is enabled and any frame runs, so it records the place the layout gave
  // the row.
  const engine::Vec2 topBefore = Centre("Top");
  manager_->EnableScreenInstant(PanelID::Credits);
  Frames(2);
  // A row shrinks towards its own centre, where the layout put it.
  EXPECT_NEAR(Centre("Top").x, topBefore.x, 0.01f);
  EXPECT_NEAR(Centre("Top").y, topBefore.y, 0.01f);
  // The row's centre lies 50 below the frame's top, where the curve has already reached 0. The
  // layout's minScale of 0.2 is what keeps the row visible.
  EXPECT_FLOAT_EQ(Scale("Top"), 0.2f) << "its centre within half the proximity of the top";
  // Its centre is at 450 + 50 = 500, the exact middle of the frame, far outside both 100-long edge
  // zones.
  EXPECT_FLOAT_EQ(Scale("Middle"), 1);
  EXPECT_FLOAT_EQ(Scale("Bottom"), 0.2f);
  EXPECT_TRUE(Find("Up")->activeSelf());
  EXPECT_TRUE(Find("Down")->activeSelf());

  // The column moves down 60: the top row is at rest, nothing more lies above.
  Find("Rows")->GetComponent<engine::RectTransform>()->anchoredPosition.y = 60;
  // A single frame has to be enough for scales and arrows to follow a move of the column, since
  // nothing else tells the effect about it.
  Frames(1);
  // The centre is now at 50 + 60 = 110, just clear of the 100-long zone. The bottom row went from
  // 950 to 1010, past the limit, so its arrow stays.
  EXPECT_FLOAT_EQ(Scale("Top"), 1);
  EXPECT_FALSE(Find("Up")->activeSelf());
  EXPECT_TRUE(Find("Down")->activeSelf());
}

TEST(EdgeShrinkLayout, BrokenSettingsSayWhatAndWhere) {
  struct Case {
    const char* shrink;
    const char* message;
  } cases[] = {
      {R"("edgeShrink": 3)", "edgeShrink: expected an object"},
      {R"("edgeShrink": {"direction": "Vertical"})", "edgeShrink.effect"},
      {R"("edgeShrink": {"effect": "Squash"})", "unknown value 'Squash'"},
      {R"("edgeShrink": {"effect": "ScrollShrink", "direction": "Diagonal"})", "unknown value 'Diagonal'"},
      {R"("edgeShrink": {"effect": "ScrollShrink", "proximity": 0})", "proximity: expected a distance above 0"},
      {R"("edgeShrink": {"effect": "ScrollShrink", "minScale": 0.9, "maxScale": 0.5})", "minScale <= maxScale"},
      {R"("edgeShrink": {"effect": "ScrollShrink", "minScale": -1})", "0 <= minScale"},
      {R"("edgeShrink": {"effect": "ScrollShrink", "arrows": ["up"]})", "[left reference, right reference]"},
      {R"("edgeShrink": {"effect": "ScrollShrink", "speed": 2})", "unknown member 'speed'"},
  };
  for (const Case& c : cases) {
    const std::string text = std::string("{\"panel\": \"Credits\",\n\"root\": {\"name\": \"List\", ") + c.shrink + "}}";
    try {
      ParsePanelLayout(text, "Credits.json");
      // ADD_FAILURE does not end the test, so one row that is wrongly accepted still lets the
      // remaining rows run.
      ADD_FAILURE() << "read without complaint: " << c.shrink;
    } catch (const DataError& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
      EXPECT_NE(std::string(e.what()).find("Credits.json:2"), std::string::npos) << e.what();
    }
  }
}

using CharacterListEdges = CharacterScreensTest;

TEST_F(CharacterListEdges, CardsShrinkAsAFingerScrollsThemPastTheEdgesAndGrowBackInView) {
  OpenList();
  auto scale = [](engine::GameObject* card) { return card->GetComponent<engine::RectTransform>()->localScale.x; };
  // Two rows whole in view; the third reaches under the bottom edge.
  EXPECT_FLOAT_EQ(scale(Card("Tavik")), 1);
  EXPECT_FLOAT_EQ(scale(Card("Fennick")), 1);
  // Only "smaller than full size" is asked of this card, as its exact scale depends on how far the
  // layout lets it reach under the edge.
  const float third = scale(Card("Ostrel"));
  EXPECT_LT(third, 1) << "a card half under the edge keeps its full size";

  // A finger drags the list up by a card: the first row leaves, shrinking; the third grows into view.
  const engine::Rect view = List().gameObject().GetComponent<engine::RectTransform>()->CanvasRect();
  engine::Input& input = engine::Input::Of(*engine_);
  // The finger goes down low in the view, four fifths of the way to the bottom, to leave room for
  // the upward drag.
  engine::Vec2 at{view.x + view.w / 2, view.y + view.h * 0.8f};
  input.Feed(engine::InputEvent::Down(at));
  Frames(1);
  for (int i = 0; i < 10; ++i) {
    // Ten moves of 40 make a drag of 400 in all. Each move gets its own frame, so the list sees a
    // steady drag instead of one jump.
    at.y -= 40;
    input.Feed(engine::InputEvent::Move(at));
    Frames(1);
  }
  Frames(10);  // the finger rests before it lifts: no coasting
  input.Feed(engine::InputEvent::Up(at));
  // Gives the list time to settle after the release, so the scales are read at rest.
  Seconds(1);
  EXPECT_FLOAT_EQ(scale(Card("Tavik")), 0.7f) << "past the edge: the layout's smallest scale";
  EXPECT_FLOAT_EQ(scale(Card("Ostrel")), 1);
}

}  // namespace
}  // namespace popfall::testing
