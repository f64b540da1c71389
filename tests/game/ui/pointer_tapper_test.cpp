// The bots' finger: a look of a few frames at the same target, then one tap.
#include "game/ui/pointer_tapper.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/engine.h"
#include "engine/input/input.h"

namespace popfall {
namespace {

constexpr int READ = 3;

// Frame by frame, the bot sees `aims` (a letter: that target at its place;
// '-': target A with no place yet, still waiting; '.': nothing to press) and
// the pointer gets 'd' (down), 'u' (up) or '.' (nothing).
struct Case {
  const char* name;
  std::string aims;
  std::string taps;
};

TEST(PointerTapper, LooksThenTapsOnceAtTheTarget) {
  const Case cases[] = {
      {"a steady target is tapped after each look", "AAAAAAAA", "..du..du"},
      {"a new target restarts the look", "AABBBB", "....du"},
      {"a target not yet placed restarts the look", "AA-AAAA", ".....du"},
      {"a target that leaves and returns restarts the look", "AA.AAAA", ".....du"},
      {"nothing to press, no tap", "......", "......"},
  };
  int targetA = 0, targetB = 0;  // their addresses name them
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::Engine engine;
    engine::Input& input = engine::Input::Of(engine);
    std::string taps;
    engine::Vec2 downAt{}, upAt{};
    input.SetRecorder([&](const engine::InputEvent& event, uint64_t) {
      if (event.type == engine::InputEventType::PointerDown) {
        taps.back() = 'd';
        downAt = event.position;
      } else if (event.type == engine::InputEventType::PointerUp) {
        taps.back() = 'u';
        upAt = event.position;
      }
    });
    PointerTapper tapper(READ);
    for (char aim : c.aims) {
      taps.push_back('.');
      tapper.Step(input, [&]() -> TapAim {
        switch (aim) {
          case 'A': return {&targetA, engine::Vec2{10, 20}};
          case 'B': return {&targetB, engine::Vec2{30, 40}};
          case '-': return {&targetA, std::nullopt};
          default: return {};
        }
      });
      EXPECT_EQ(tapper.Pressing(), taps.back() == 'd');
    }
    EXPECT_EQ(taps, c.taps);
    if (c.taps.find('u') != std::string::npos) {
      EXPECT_EQ(downAt, upAt) << "the finger lifts where it pressed";
    }
  }
}

}  // namespace
}  // namespace popfall
