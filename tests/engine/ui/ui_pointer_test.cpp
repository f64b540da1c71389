// Hit testing, clicks, the real-time lock-out, groups and sliders.
#include <string>
#include <vector>

#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/slider.h"
#include "tests/engine/ui/ui_fixture.h"

namespace engine {
namespace {

using UIPointer = UIFixture;

// Later siblings cover earlier ones, and inactive objects are skipped. The table asks HitTest
// directly, with no frame in between; only the last check goes through the input queue.
TEST_F(UIPointer, HitTestingFindsTheTopmostTarget) {
  GameObject* back = Box("Back", {500, 500}, {400, 400});
  GameObject* front = Box("Front", {600, 600}, {200, 200});
  GameObject* label = Box("Label", {600, 600}, {50, 50}, front);
  label->GetComponent<UIImage>()->raycastTarget = false;
  GameObject* overlayRoot = engine.world().CreateObject("Overlay");
  overlayRoot->AddComponent<Canvas>()->orderInLayer = 5;
  GameObject* popup = Box("Popup", {900, 900}, {100, 100}, overlayRoot);
  // An overlay canvas created before the main one still wins by its order.
  GameObject* hidden = Box("Hidden", {450, 450}, {50, 50});
  // Hidden is a later sibling lying over Back at (450, 450), so it would win that point if it were
  // active.
  hidden->SetActive(false);

  struct Case {
    Vec2 point;
    GameObject* expected;
  };
  const Case cases[] = {
      {{400, 400}, back},     // only the back box
      {{600, 600}, front},    // the later sibling is on top; a non-target label does not count
      {{450, 450}, back},     // an inactive element is never hit
      {{900, 900}, popup},    // other canvas
      {{50, 50}, nullptr},    // nothing
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.point.x << "," << c.point.y);
    EXPECT_EQ(ui.HitTest(c.point).object, c.expected);
  }
  input.Feed(InputEvent::Down({600, 600}));
  // The event is only queued by Feed; a tick has to process it before the input can report what
  // lies under the pointer.
  Frames();
  EXPECT_TRUE(input.IsPointerOverUI());
}

// Panel covers Back exactly, and Inner sits in the middle of both, so the object hit at (500, 500)
// tells which layers the group lets the pointer reach.
TEST_F(UIPointer, CanvasGroupsPassThePointerThroughOrDisableControls) {
  GameObject* back = Box("Back", {500, 500}, {400, 400});
  GameObject* panel = Box("Panel", {500, 500}, {400, 400});
  auto* group = panel->AddComponent<CanvasGroup>();
  GameObject* inner = Box("Inner", {200, 200}, {100, 100}, panel);  // the panel's middle
  auto* button = inner->AddComponent<Button>();
  int clicks = 0;
  button->AddOnClick([&] { clicks++; });

  EXPECT_EQ(ui.HitTest({500, 500}).object, inner);
  // A group that isn't interactable still takes the pointer, but its buttons ignore the tap and
  // show their disabled tint.
  group->interactable = false;
  Tap({500, 500});
  EXPECT_EQ(clicks, 0);
  Frames();
  EXPECT_EQ(inner->GetComponent<UIImage>()->stateTint, button->disabledColor);

  group->interactable = true;
  group->blocksRaycasts = false;
  EXPECT_EQ(ui.HitTest({500, 500}).object, back) << "the whole group is transparent to the pointer";
  // Opacity and hit testing are separate: alpha 0 removes a group from drawing, while
  // blocksRaycasts alone decides here whether the pointer stops at it.
  group->alpha = 0;
  group->blocksRaycasts = true;
  EXPECT_EQ(ui.HitTest({500, 500}).object, inner) << "an invisible group still blocks when it says so";
}

// A click belongs to the button that took the press. Moving to B and letting go there clicks
// neither, and the later tap shows that A isn't left stuck by the abandoned press.
TEST_F(UIPointer, ClickNeedsPressAndReleaseOnTheSameButton) {
  GameObject* a = Box("A", {200, 200}, {100, 100});
  GameObject* b = Box("B", {600, 200}, {100, 100});
  std::vector<std::string> log;
  a->AddComponent<Button>()->AddOnClick([&] { log.push_back("A"); });
  b->AddComponent<Button>()->AddOnClick([&] { log.push_back("B"); });
  input.Feed(InputEvent::Down({200, 200}));
  Frames();
  EXPECT_TRUE(a->GetComponent<Button>()->pressed());
  input.Feed(InputEvent::Move({600, 200}));
  // Move and release are fed before a single tick, so both have to be handled in order within the
  // same frame.
  input.Feed(InputEvent::Up({600, 200}));
  Frames(2);
  EXPECT_TRUE(log.empty()) << "released over another button";
  Tap({200, 200});
  EXPECT_EQ(log, std::vector<std::string>{"A"});
}

// The lock-out is shared between buttons: a click on A also blocks B for a moment. With timeScale
// at 0, a lock-out counted in game time would never end.
TEST_F(UIPointer, LockOutRunsOnRealTimeWhilePaused) {
  GameObject* a = Box("A", {200, 200}, {100, 100});
  GameObject* b = Box("B", {600, 200}, {100, 100});
  std::vector<std::string> log;
  a->AddComponent<Button>()->AddOnClick([&] { log.push_back("A"); });
  auto* bb = b->AddComponent<Button>();
  bb->AddOnClick([&] { log.push_back("B"); });
  engine.time().timeScale = 0;
  Tap({200, 200});
  Tap({600, 200});  // 2 frames later: inside the lock-out
  // The blocked tap is dropped, not held back: B appears in the log only after it is tapped again.
  EXPECT_EQ(log, std::vector<std::string>{"A"});
  Frames(15);  // 0.25 s of real time although the game is paused
  Tap({600, 200});
  EXPECT_EQ(log, (std::vector<std::string>{"A", "B"}));
  bb->useClickLockout = false;
  // This tap follows B's click as closely as the ignored one followed A's, yet it counts because B
  // has opted out.
  Tap({600, 200});
  EXPECT_EQ(log.size(), 3u) << "a control may opt out of the lock-out";
  bb->Click();
  EXPECT_EQ(log.size(), 4u) << "a click raised by code skips the lock-out";
}

// The pointer's place along the track maps to the range, is clamped to its ends and, with
// wholeNumbers, rounded. Listeners hear of a changed value only.
TEST_F(UIPointer, SliderFollowsThePointerWithinItsRange) {
  GameObject* track = Box("Track", {540, 1000}, {800, 60});  // x 140 … 940
  auto* slider = track->AddComponent<Slider>();
  slider->minValue = 0;
  slider->maxValue = 10;
  slider->wholeNumbers = true;
  GameObject* fill = Box("Fill", {0, 0}, {0, 0}, track);
  slider->fillRect = fill->GetComponent<RectTransform>();
  // Both x anchors start at 0, so the fill has no width until the slider drives it.
  fill->GetComponent<RectTransform>()->SetStretch({0, 0}, {0, 1});
  std::vector<float> heard;
  slider->AddOnValueChanged([&](float v) { heard.push_back(v); });

  input.Feed(InputEvent::Down({340, 1000}));  // a quarter along
  Frames();
  // (340 − 140) / 800 is 0.25, which over 0 to 10 gives 2.5.
  EXPECT_EQ(slider->value(), 3.0f);  // 2.5 rounds up
  input.Feed(InputEvent::Move({2000, 1000}));  // far past the end
  Frames();
  // Still past the end: the value is 10 already, so neither this move nor the release adds a
  // notice.
  input.Feed(InputEvent::Move({2100, 1000}));
  Frames();
  input.Feed(InputEvent::Up({2100, 1000}));
  Frames();
  EXPECT_EQ(slider->value(), 10.0f);
  EXPECT_EQ(heard, (std::vector<float>{3, 10})) << "one notice per change";
  // At the maximum the fill is as wide as the track.
  EXPECT_FLOAT_EQ(fill->GetComponent<RectTransform>()->CanvasRect().w, 800);
}

}  // namespace
}  // namespace engine
