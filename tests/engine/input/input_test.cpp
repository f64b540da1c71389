// Pointer phases, the back key and keys as the game sees them frame by frame.
#include "engine/input/input.h"

#include <gtest/gtest.h>

#include "engine/engine.h"
#include "engine/gfx/graphics.h"
#include "engine/platform/application.h"

namespace engine {
namespace {

// Feeds raw events into Input and checks what the game would see after each frame. Feed only
// queues an event; the next tick applies it, updates the pointer, keys or window state and reports
// it to the recorder with the frame number. Tests therefore follow the pattern of feeding, calling
// Frame and then asking. Focus and minimise events take the same queue and go on to the
// Application callbacks. Every test has its own engine, whose first Frame is frame 1.
class InputTest : public testing::Test {
 protected:
  Engine engine;
  Input& input = Input::Of(engine);

  void Frame() { engine.Tick(1 / 60.0f); }
  // Asks for the phase only when there is a pointer, and gives "none" otherwise, so tests can
  // compare the absence of one like any other phase.
  std::string Phase() const {
    return input.HasPointer() ? std::string(PhaseName(input.pointerPhase())) : std::string("none");
  }
};

TEST_F(InputTest, PhasesOfADrag) {
  std::vector<std::string> seen;
  // Feeds at most one event and then runs a frame; nullopt stands for a frame in which nothing
  // arrives.
  auto step = [&](std::optional<InputEvent> e) {
    if (e) input.Feed(*e);
    Frame();
    seen.push_back(Phase());
  };
  step(InputEvent::Down({100, 200}));
  step(std::nullopt);
  step(InputEvent::Move({110, 220}));
  step(InputEvent::Up({120, 230}));
  step(std::nullopt);
  EXPECT_EQ(seen, (std::vector<std::string>{"began", "stationary", "moved", "ended", "none"}));
  EXPECT_FALSE(input.HasPointer());
}

TEST_F(InputTest, TapWithinOneFrameIsStillSeenAsBeganThenEnded) {
  input.Feed(InputEvent::Down({10, 10}));
  input.Feed(InputEvent::Move({15, 10}));
  input.Feed(InputEvent::Up({20, 10}));
  // The press and the move apply in this frame, but the release is held for the next one. Applied
  // at once, it would hide the press from code that looks once per frame.
  Frame();
  EXPECT_EQ(Phase(), "began");
  EXPECT_EQ(input.pointerPosition(), (Vec2{15, 10}));  // moves before the release still apply
  Frame();
  EXPECT_EQ(Phase(), "ended");
  EXPECT_EQ(input.pointerPosition(), (Vec2{20, 10}));
}

TEST_F(InputTest, MovesCoalesceAndDeltaAddsUp) {
  input.Feed(InputEvent::Down({0, 0}));
  Frame();
  input.Feed(InputEvent::Move({5, 0}));
  input.Feed(InputEvent::Move({9, 3}));
  Frame();
  EXPECT_EQ(Phase(), "moved");
  EXPECT_EQ(input.pointerPosition(), (Vec2{9, 3}));
  // The delta covers the whole frame, (5, 0) plus (4, 3), and not just the last move.
  EXPECT_EQ(input.pointerDelta(), (Vec2{9, 3}));
}

TEST_F(InputTest, StrayEventsAreIgnored) {
  input.Feed(InputEvent::Move({5, 5}));  // hover without a press
  input.Feed(InputEvent::Up({5, 5}));
  Frame();
  EXPECT_EQ(Phase(), "none");
  input.Feed(InputEvent::Down({1, 1}));
  Frame();
  input.Feed(InputEvent::Down({2, 2}));  // a second press keeps the first pointer
  Frame();
  EXPECT_EQ(Phase(), "stationary");
  EXPECT_EQ(input.pointerPosition(), (Vec2{1, 1}));
  input.Feed(InputEvent::Cancel({3, 3}));
  Frame();
  EXPECT_EQ(Phase(), "canceled");
  // A cancelled pointer counts as ended too, so code waiting for PointerEnded does not miss it.
  EXPECT_TRUE(input.PointerEnded());
}

TEST_F(InputTest, BackAndKeysLastOneFrame) {
  input.Feed(InputEvent::BackKey());
  input.Feed(InputEvent::KeyPress(Key::Left));
  Frame();
  EXPECT_TRUE(input.BackPressed());
  EXPECT_TRUE(input.GetKeyDown(Key::Left));
  // GetKeyDown holds only for the frame of the press, while GetKey stays true until the release is
  // applied.
  EXPECT_TRUE(input.GetKey(Key::Left));
  Frame();
  EXPECT_FALSE(input.BackPressed());
  EXPECT_FALSE(input.GetKeyDown(Key::Left));
  EXPECT_TRUE(input.GetKey(Key::Left));
  input.Feed(InputEvent::KeyRelease(Key::Left));
  Frame();
  EXPECT_TRUE(input.GetKeyUp(Key::Left));
  EXPECT_FALSE(input.GetKey(Key::Left));
}

TEST_F(InputTest, PointerInWorldAndOverUI) {
  Graphics::Of(engine).camera().center = {1, 2};
  input.SetPointerOverUIQuery([](Vec2 p) { return p.y > 1700; });
  // (540, 960) is the middle of the 1080 by 1920 canvas, so it maps to the camera centre set
  // above.
  input.Feed(InputEvent::Down({540, 960}));
  Frame();
  EXPECT_EQ(input.PointerWorldPosition(), (Vec2{1, 2}));
  EXPECT_FALSE(input.IsPointerOverUI());
  input.Feed(InputEvent::Move({540, 1800}));
  Frame();
  EXPECT_TRUE(input.IsPointerOverUI());
}

TEST_F(InputTest, RecorderSeesTheFrameThatAppliesEachEvent) {
  std::vector<std::pair<uint64_t, InputEventType>> recorded;
  // The recorder runs when an event is applied and not when it is fed, so the frame it gets is the
  // one a replay has to use.
  input.SetRecorder([&](const InputEvent& e, uint64_t f) { recorded.push_back({f, e.type}); });
  // Fed between frames: applies on the next frame.
  input.Feed(InputEvent::Down({1, 1}));
  Frame();  // frame 1
  // Fed by a source during frame 2's poll.
  input.AddSource([](Input& in, uint64_t frame) {
    // An event fed by a source during the poll still applies in that same frame, which is why the
    // release is recorded with frame 2.
    if (frame == 2) in.Feed(InputEvent::Up({1, 1}));
  });
  Frame();
  ASSERT_EQ(recorded.size(), 2u);
  EXPECT_EQ(recorded[0], (std::pair<uint64_t, InputEventType>{1, InputEventType::PointerDown}));
  EXPECT_EQ(recorded[1], (std::pair<uint64_t, InputEventType>{2, InputEventType::PointerUp}));
  EXPECT_EQ(Phase(), "ended");
}

// Focus and minimising arrive as input, so they reach the game on the frame a
// recording names; a callback that resets the input meanwhile drops what was
// queued behind them and nothing else goes wrong.
TEST_F(InputTest, WindowStateChangesReachTheApplicationOnTheirFrame) {
  Application& app = Application::Of(engine);
  std::vector<std::string> seen;
  app.OnFocusChanged([&](bool focused) {
    seen.push_back(std::string(focused ? "focus" : "blur") + "@" + std::to_string(engine.time().frameCount));
    // Resets the input from inside its own event processing, while the release fed below is still
    // queued behind the focus change.
    if (!focused) input.Reset();
  });
  app.OnPauseChanged([&](bool paused) { seen.push_back(std::string(paused ? "minimized" : "restored")); });
  Frame();
  input.Feed(InputEvent::Down({10, 10}));
  input.Feed(InputEvent::Focus(false));
  input.Feed(InputEvent::Up({10, 10}));
  Frame();
  EXPECT_EQ(seen, (std::vector<std::string>{"blur@2"}));
  EXPECT_FALSE(input.HasPointer()) << "the reset forgot the press";
  // One more frame shows that the release was dropped and not merely delayed.
  Frame();
  EXPECT_FALSE(input.HasPointer()) << "and the release queued behind the focus change";
  input.Feed(InputEvent::Focus(true));
  input.Feed(InputEvent::Minimize(true));
  input.Feed(InputEvent::Minimize(false));
  Frame();
  // Three frames ran before the focus event, hence focus@4. Minimising and restoring within one
  // frame are both reported in order, and not folded into no change.
  EXPECT_EQ(seen, (std::vector<std::string>{"blur@2", "focus@4", "minimized", "restored"}));
  EXPECT_FALSE(app.paused());
}

TEST_F(InputTest, ScriptOnlyDropsLiveEventsAndKeepsTheScripts) {
  std::vector<InputEvent> recorded;
  input.SetRecorder([&](const InputEvent& e, uint64_t) { recorded.push_back(e); });
  input.SetScriptOnly(true);
  input.Feed(InputEvent::Down({5, 5}));  // a viewer clicking into a watched replay
  input.Feed(InputEvent::Focus(false));
  Frame();
  EXPECT_FALSE(input.HasPointer());
  // The live focus loss was dropped as well, so a watched replay does not react to its own window.
  EXPECT_TRUE(Application::Of(engine).focused());
  input.FeedFromScript(InputEvent::Down({7, 7}));
  Frame();
  EXPECT_EQ(Phase(), "began");
  // Dropped events do not reach the recorder either; just the press from FeedFromScript does.
  EXPECT_EQ(recorded, (std::vector<InputEvent>{InputEvent::Down({7, 7})})) << "a re-recording keeps only the script";
}

}  // namespace
}  // namespace engine
