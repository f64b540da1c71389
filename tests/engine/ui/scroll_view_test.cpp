// Scroll views: clamped dragging, coasting that stops, buttons inside, clipping.
#include "engine/ui/scroll_view.h"

#include "engine/ui/button.h"
#include "tests/engine/ui/ui_fixture.h"

namespace engine {
namespace {

class ScrollViewTest : public UIFixture {
 protected:
  ScrollViewTest() {
    // A 600 × 800 viewport at (240, 560) holding a 600 × 2000 list anchored to its top.
    viewport = Box("Viewport", {540, 960}, {600, 800});
    view = viewport->AddComponent<ScrollView>();
    GameObject* list = engine.world().CreateObject("Content", viewport);
    content = list->AddComponent<RectTransform>();
    content->SetStretch({0, 0}, {1, 0});
    content->pivot = {0.5f, 0};
    content->anchoredPosition = {0, 0};
    content->sizeDelta = {0, 2000};
    view->content = content;
    item = Box("Item", {300, 100}, {400, 100}, list);
    clicks = 0;
    item->AddComponent<Button>()->AddOnClick([this] { clicks++; });
  }
  float Y() const { return content->anchoredPosition.y; }

  GameObject* viewport = nullptr;
  ScrollView* view = nullptr;
  RectTransform* content = nullptr;
  GameObject* item = nullptr;
  int clicks = 0;
};

TEST_F(ScrollViewTest, DraggingIsClampedToTheContent) {
  struct Case {
    float dragY;
    float expected;
  };
  // Up by 300 reveals 300 px more; past the end stops at 2000 − 800; down from the top does nothing.
  for (Case c : {Case{-300, -300}, Case{-5000, -1200}, Case{400, 0}}) {
    SCOPED_TRACE(c.dragY);
    view->inertia = false;
    view->SetNormalizedPosition({0, 0});
    Drag({540, 1200}, {0, c.dragY / 10}, 10);
    EXPECT_FLOAT_EQ(Y(), c.expected);
  }
  EXPECT_FLOAT_EQ(view->NormalizedPosition().y, 0);
  view->SetNormalizedPosition({0, 1});
  EXPECT_FLOAT_EQ(Y(), -1200);
}

TEST_F(ScrollViewTest, ContentShorterThanTheViewportStaysAtTheTop) {
  content->sizeDelta.y = 300;
  Drag({540, 1200}, {0, -50}, 10);
  Frames(30);
  EXPECT_FLOAT_EQ(Y(), 0);
}

TEST_F(ScrollViewTest, InertiaCoastsAfterReleaseAndComesToRest) {
  engine.time().timeScale = 0;  // lists scroll in real time while paused
  Drag({540, 1300}, {0, -20}, 10);  // a quick flick: 200 px
  float released = Y();
  EXPECT_LT(view->velocity().y, 0);
  Frames(20);
  float coasted = Y();
  EXPECT_LT(coasted, released - 50) << "keeps moving after release";
  Frames(600);
  EXPECT_EQ(view->velocity(), Vec2{});
  float rest = Y();
  Frames(10);
  EXPECT_FLOAT_EQ(Y(), rest);
  EXPECT_GE(rest, -1200.0f);
}

TEST_F(ScrollViewTest, CoastingStopsAtTheEdge) {
  view->SetNormalizedPosition({0, 0.95f});
  Drag({540, 1300}, {0, -30}, 5);
  Frames(60);
  EXPECT_FLOAT_EQ(Y(), -1200);
  EXPECT_EQ(view->velocity(), Vec2{});
}

TEST_F(ScrollViewTest, ButtonsInsideClickOnTapButDragTheListOnMove) {
  Vec2 onItem{540, 660};  // the item's centre: viewport top 560 + 100
  Tap(onItem);
  EXPECT_EQ(clicks, 1);
  Frames(30);  // past the lock-out
  Drag(onItem, {0, -10}, 6);
  EXPECT_EQ(clicks, 0 + 1) << "a drag starting on a button is the list's";
  EXPECT_LT(Y(), -30);
}

TEST_F(ScrollViewTest, ItemsScrolledOutOfTheViewportAreNotHit) {
  Vec2 onItem{540, 660};
  EXPECT_EQ(ui.HitTest(onItem).object, item);
  content->anchoredPosition.y = -150;  // the item now sits above the viewport's top
  EXPECT_EQ(ui.HitTest({540, 510}).object, nullptr);
  EXPECT_EQ(ui.HitTest(onItem).object, viewport);
}

}  // namespace
}  // namespace engine
