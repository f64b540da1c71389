// Anchor, pivot and scale arithmetic of canvas rects.
#include "engine/ui/rect_transform.h"

#include "engine/anim/animator.h"
#include "tests/engine/ui/ui_fixture.h"

namespace engine {
namespace {

// Size is the anchor span of the parent plus sizeDelta. The pivot picks both the point between the
// anchors that the position is added to and the point of the rect that lands there.
TEST(RectTransformLayout, AnchorsPivotAndOffsetsPlaceTheRect) {
  const Rect parent{100, 200, 400, 800};
  struct Case {
    const char* name;
    Vec2 anchorMin, anchorMax, pivot, position, sizeDelta;
    Rect expected;
  };
  // Bottom-right, for example: the parent's corner is (500, 1000), the offset makes it (490, 990),
  // and pivot (1, 1) takes off the whole 100 × 50, giving (390, 940).
  const Case cases[] = {
      {"centred fixed size", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {250, 575, 100, 50}},
      {"top-left corner, pivot top-left", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 50}, {110, 220, 100, 50}},
      {"bottom-right, pivot bottom-right", {1, 1}, {1, 1}, {1, 1}, {-10, -10}, {100, 50}, {390, 940, 100, 50}},
      {"pivot moves the rect around the anchored point", {0.5f, 0}, {0.5f, 0}, {0.5f, 1}, {0, 100}, {60, 40}, {270, 260, 60, 40}},
      {"full stretch", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, parent},
      {"stretch with inset", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -40}, {120, 220, 360, 760}},
      {"horizontal band across the top", {0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, 120}, {100, 200, 400, 120}},
      {"stretch off-centre shifts by the pivot", {0, 0}, {1, 1}, {0, 0}, {5, 5}, {-10, -10}, {105, 205, 390, 790}},
  };
  Engine engine;
  auto* rt = engine.world().CreateObject("e")->AddComponent<RectTransform>();
  // One transform serves all cases, so each pass sets all five fields; a field left out would
  // carry over from the case before.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    rt->anchorMin = c.anchorMin;
    rt->anchorMax = c.anchorMax;
    rt->pivot = c.pivot;
    rt->anchoredPosition = c.position;
    rt->sizeDelta = c.sizeDelta;
    Rect r = rt->LayoutRect(parent);
    EXPECT_FLOAT_EQ(r.x, c.expected.x);
    EXPECT_FLOAT_EQ(r.y, c.expected.y);
    EXPECT_FLOAT_EQ(r.w, c.expected.w);
    EXPECT_FLOAT_EQ(r.h, c.expected.h);
  }
}

// The two offsets are insets from the min and max anchors: edges at 10 and 1000 − 30 = 970 give a
// width of 960, and 20 and 960 give a height of 940.
TEST(RectTransformLayout, SetStretchKeepsItsEdgesForAnyPivot) {
  Engine engine;
  auto* rt = engine.world().CreateObject("e")->AddComponent<RectTransform>();
  for (Vec2 pivot : {Vec2{0, 0}, Vec2{0.5f, 0.5f}, Vec2{1, 0.25f}}) {
    // The pivot is set before the stretch because the position that gives these edges depends on
    // it: x is 10 for pivot 0 but −30 for pivot 1.
    rt->pivot = pivot;
    rt->SetStretch({0, 0}, {1, 1}, {10, 20}, {-30, -40});
    EXPECT_EQ(rt->LayoutRect({0, 0, 1000, 1000}), (Rect{10, 20, 960, 940}));
  }
}

using RectTransformNesting = UIFixture;

TEST_F(RectTransformNesting, ChildrenFollowTheirParentsScaleAndAnimation) {
  GameObject* panel = Box("Panel", {540, 960}, {800, 1000});
  GameObject* child = Box("Child", {0, 0}, {100, 100}, panel);
  auto* crt = child->GetComponent<RectTransform>();
  crt->anchorMin = crt->anchorMax = {1, 0};  // top-right corner of the panel
  crt->pivot = {1, 0};
  // The panel spans 140 to 940 across and starts at y 460. The child's top-right corner sits on
  // (940, 460), so its left edge is 840.
  EXPECT_EQ(crt->CanvasRect(), (Rect{840, 460, 100, 100}));

  panel->GetComponent<RectTransform>()->localScale = {0.5f, 0.5f};  // about the panel's centre
  // At half scale the panel spans 340 to 740 and starts at 710. The child halves too: 740 − 50 =
  // 690.
  EXPECT_EQ(crt->CanvasRect(), (Rect{690, 710, 50, 50}));

  auto ctrl = std::make_shared<AnimatorController>();
  // Both keys hold the same value, so the result doesn't depend on which moment of the clip the
  // frame samples.
  ctrl->AddState("Slide", 1.0f).clip.position.Key(0, {0, 100}).Key(1, {0, 100});
  auto* anim = panel->AddComponent<Animator>(ctrl);
  anim->applyToTransform = false;
  Frames();
  // 710 + 100: the offset counts in full, not halved by the panel's own scale.
  EXPECT_EQ(crt->CanvasRect(), (Rect{690, 810, 50, 50})) << "the animated offset moves the subtree";
}

}  // namespace
}  // namespace engine
