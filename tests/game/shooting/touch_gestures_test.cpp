// Menu gestures and the child-point line.
#include <gtest/gtest.h>

#include <vector>

#include "engine/engine.h"
#include "engine/gfx/line_renderer.h"
#include "engine/scene/game_object.h"
#include "game/shooting/straight_line.h"
#include "game/shooting/touch_gestures.h"

namespace popfall {
namespace {

using G = TouchGestures::GestureTypes;
using P = TouchGestures::Pointer;

// Each row presses at (500, 500) on a fresh engine and takes one more step, so no gesture state
// leaks between rows.
TEST(TouchGestures, RecognisesTapsAndSwipesByDistanceAndDirection) {
  struct Case {
    const char* name;
    engine::Vec2 to;  // where the pointer goes after pressing at (500, 500)
    // False on every swipe row: a swipe has to be reported while the pointer is still down,
    // whereas the tap needs the release.
    bool releaseOnMove;
    G expected;
  };
  const Case cases[] = {
      {"tap", {505, 503}, true, G::Tap},
      {"up (canvas y down)", {510, 400}, false, G::SwipeUp},
      {"down", {490, 600}, false, G::SwipeDown},
      {"right", {620, 530}, false, G::SwipeRight},
      {"left", {380, 470}, false, G::SwipeLeft},
      {"short drag held", {520, 500}, false, G::None},
  };
  for (const Case& c : cases) {
    engine::Engine e;
    auto* gestures = e.world().CreateObject("g")->AddComponent<TouchGestures>();
    // The threshold is a squared length, 1600 here. The tap moves (5, 3), which gives 34 and stays
    // under it; "up" moves (10, -100), which gives 10100, and the larger component picks the
    // direction. The held drag reaches only 400.
    gestures->SwipeRecogniseDistanceSquared = 40 * 40;
    EXPECT_EQ(gestures->Step(P{true, false, {500, 500}}), G::None) << c.name;
    EXPECT_EQ(gestures->State, TouchGestures::States::RecentlyDown) << c.name;
    EXPECT_EQ(gestures->Step(P{false, c.releaseOnMove, c.to}), c.expected) << c.name;
  }
}

TEST(TouchGestures, ASwipeIsReportedOnceAndEndsWithTheRelease) {
  engine::Engine e;
  auto* g = e.world().CreateObject("g")->AddComponent<TouchGestures>();
  g->SwipeRecogniseDistanceSquared = 40 * 40;
  g->Step(P{true, false, {500, 500}});
  EXPECT_EQ(g->Step(P{false, false, {700, 500}}), G::SwipeRight);
  // The pointer is now 300 pixels from the press, far over the threshold, yet the same press may
  // not report a second swipe.
  EXPECT_EQ(g->Step(P{false, false, {800, 500}}), G::None);
  EXPECT_EQ(g->Step(P{false, true, {800, 500}}), G::None) << "no tap after a swipe";
  EXPECT_EQ(g->State, TouchGestures::States::None);
  // A second finger cancels a press without a gesture.
  g->Step(P{true, false, {500, 500}});
  // The fourth field is the finger count. The position has not changed, so the count alone ends
  // the press.
  EXPECT_EQ(g->Step(P{false, false, {500, 500}, 2}), G::None);
  EXPECT_EQ(g->State, TouchGestures::States::None);
}

TEST(TouchGestures, SwipeDistanceFollowsTheScreenDensityInCanvasPixels) {
  // 0.25 inch at 480 dpi is 120 screen pixels; half of it, on a canvas shown at 0.5 screen px per canvas px.
  EXPECT_FLOAT_EQ(TouchGestures::RecogniseDistance(480, 0.25f, 0.5f), 120.0f);
  // 0.25 inch at 96 dpi is 24 screen pixels; half is 12, and a scale of 1 leaves it at 12 canvas
  // pixels.
  EXPECT_FLOAT_EQ(TouchGestures::RecogniseDistance(96, 0.25f, 1.0f), 12.0f);
}

TEST(StraightLine, RunsThroughTheChildrenInOrderAndClosesOnlyWhenThereArePoints) {
  engine::Engine e;
  engine::GameObject* root = e.world().CreateObject("line");
  auto* renderer = root->AddComponent<engine::LineRenderer>();
  auto* line = root->AddComponent<StraightLine>();
  line->offset = {0, 1};
  line->loop = true;
  // Runs before any child exists, because closing the loop repeats the first point and there is
  // none yet.
  line->UpdatePosition();
  EXPECT_TRUE(line->points.empty()) << "a loop with no points adds none";
  for (float x : {1.0f, 2.0f, 3.0f}) e.world().CreateObject("p", root)->transform().localPosition = {x, 0};
  line->UpdatePosition();
  // The offset (0, 1) lifts each child's (x, 0) to (x, 1), and the loop appends the first point
  // again, so three children give four points.
  std::vector<engine::Vec2> expected = {{1, 1}, {2, 1}, {3, 1}, {1, 1}};
  EXPECT_EQ(line->points, expected);
  EXPECT_EQ(renderer->points, expected);
}

}  // namespace
}  // namespace popfall
