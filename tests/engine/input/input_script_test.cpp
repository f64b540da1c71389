// Input script text: what parses, what is refused with its line, and writer/reader round trips.
#include "engine/input/input_script.h"

#include <gtest/gtest.h>

#include "engine/engine.h"
#include "engine/input/input.h"

namespace engine {
namespace {

// Checks the text form of recorded input in both directions and its replay. ParseInputScript turns
// text into a list of ScriptEvent, each pairing a frame number with an InputEvent, or returns an
// error holding a line and a message. FormatScriptEvent writes one event back as a line, and
// ScriptPlayer feeds a list into Input frame by frame. The tests compare whole event lists, so a
// lost, added or reordered event fails as surely as a wrong value.
TEST(InputScript, ParsesEveryEventKindAndSkipsComments) {
  // The text also holds a blank line, a Windows line ending after the up event and a last line
  // without a newline, none of which may cause an error or an extra event.
  auto parsed = ParseInputScript(
      "# a tap and a drag\n"
      "\n"
      "120 down 540 1500\n"
      "121 move 560.5 1520   # trailing comment\n"
      "130 up 560 1520\r\n"
      "131 cancel 1 2\n"
      "200 back\n"
      "210 key left down\n"
      "211 key f3 up\n"
      "300 focus lost\n"
      "301 focus gained\n"
      "302 window minimized\n"
      "303 window restored");
  ASSERT_FALSE(parsed.error) << parsed.error->what;
  const std::vector<ScriptEvent> expected = {
      {120, InputEvent::Down({540, 1500})},   {121, InputEvent::Move({560.5f, 1520})},
      {130, InputEvent::Up({560, 1520})},     {131, InputEvent::Cancel({1, 2})},
      {200, InputEvent::BackKey()},           {210, InputEvent::KeyPress(Key::Left)},
      {211, InputEvent::KeyRelease(Key::F3)}, {300, InputEvent::Focus(false)},
      {301, InputEvent::Focus(true)},         {302, InputEvent::Minimize(true)},
      {303, InputEvent::Minimize(false)},
  };
  EXPECT_EQ(parsed.events, expected);
}

TEST(InputScript, BadLinesReportTheirLineNumber) {
  struct Case {
    const char* text;
    int line;
    const char* mentions;
  };
  // Frame numbers may not go backwards, as in 20 followed by 10. Equal numbers are fine: the round
  // trip below has two events on frame 2.
  const Case cases[] = {
      {"10 down 1 2\nxx down 1 2\n", 2, "frame number"},
      {"# c\n10 tap 1 2\n", 2, "unknown event 'tap'"},
      {"10 down 1\n", 1, "X Y"},
      {"10 down 1 2 3\n", 1, "X Y"},
      {"10 down one 2\n", 1, "numbers"},
      {"10 back now\n", 1, "no arguments"},
      {"10 key jump down\n", 1, "unknown key"},
      {"10 key left sideways\n", 1, "'down' or 'up'"},
      {"20 down 1 2\n10 up 1 2\n", 2, "comes after"},
      {"-5 down 1 2\n", 1, "frame number"},
      {"10\n", 1, "event expected"},
      {"10 focus\n", 1, "gained|lost"},
      {"10 focus minimized\n", 1, "gained|lost"},
      {"10 window gained\n", 1, "minimized|restored"},
  };
  for (const Case& c : cases) {
    auto parsed = ParseInputScript(c.text);
    ASSERT_TRUE(parsed.error) << c.text;
    EXPECT_EQ(parsed.error->line, c.line) << c.text;
    // Only a fragment of the message is required, so the wording around it can change freely.
    EXPECT_NE(parsed.error->what.find(c.mentions), std::string::npos) << parsed.error->what;
  }
}

TEST(InputScript, WriterOutputReadsBackExactly) {
  const std::vector<ScriptEvent> events = {
      {1, InputEvent::Down({540, 1500})},
      {2, InputEvent::Move({12.345678f, 1919.999f})},  // fractions survive exactly
      {2, InputEvent::Up({0.1f, -3})},
      {9, InputEvent::BackKey()},
      {10, InputEvent::KeyPress(Key::Space)},
      {11, InputEvent::Focus(false)},
      {12, InputEvent::Minimize(true)},
  };
  std::string text;
  // The formatter returns a line without its newline, so the newline is added here.
  for (const auto& e : events) text += FormatScriptEvent(e) + "\n";
  auto parsed = ParseInputScript(text);
  ASSERT_FALSE(parsed.error);
  EXPECT_EQ(parsed.events, events);
  // Pins the text itself, which a round trip alone would not: whole coordinates are written
  // without a decimal point.
  EXPECT_EQ(FormatScriptEvent(events[0]), "1 down 540 1500");
}

TEST(InputScript, RecordingAReplayGivesTheSameScript) {
  // What the player feeds is what the recorder writes: record a replay and compare.
  const std::vector<ScriptEvent> script = {
      {3, InputEvent::Down({100, 100})}, {4, InputEvent::Move({120, 140})}, {4, InputEvent::Up({120, 140})},
      {8, InputEvent::BackKey()},        {9, InputEvent::Down({5, 5})},     {12, InputEvent::Up({6, 6})},
  };
  Engine engine;
  Input& input = Input::Of(engine);
  ScriptPlayer player(script);
  // The source is called with the number of each frame, and the player feeds the events due on it.
  // The lambda holds player by reference, so player has to exist for as long as the engine ticks.
  input.AddSource([&](Input& in, uint64_t frame) { player.Feed(in, frame); });
  std::vector<ScriptEvent> recorded;
  input.SetRecorder([&](const InputEvent& e, uint64_t frame) { recorded.push_back({frame, e}); });
  // 15 ticks go past the last event on frame 12, so the player can finish.
  for (int i = 0; i < 15; ++i) engine.Tick(1 / 60.0f);
  EXPECT_TRUE(player.Finished());
  // The move and the release on frame 4 must both be recorded there, in that order; the press came
  // a frame earlier, so nothing holds the release back.
  EXPECT_EQ(recorded, script);
}

}  // namespace
}  // namespace engine
