// Input scripts: text, one event a line, "FRAME PHASE X Y" in canvas pixels, "FRAME back", "#" comments.
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/input_event.h"

namespace engine {

// Lines: "120 down 540 1500", "121 move 560 1520", "130 up 560 1520",
// "131 cancel 560 1520", "200 back", "210 key left down", "215 key left up".
// Frames count from 1 (the first frame the program runs) and never go backwards.
struct ScriptEvent {
  uint64_t frame = 0;
  InputEvent event;
  bool operator==(const ScriptEvent&) const = default;
};

struct ScriptError {
  int line = 0;
  std::string what;
};

// A recording opens with RECORDING_MAGIC, then "KEY VALUE" lines (seed, size,
// options) before its first event; what the keys mean is the program's
// business, the script only keeps them with their line numbers.
inline constexpr std::string_view RECORDING_MAGIC = "# popfall-input";
inline constexpr int RECORDING_FORMAT = 1;

struct HeaderEntry {
  int line = 0;
  std::string key;
  std::string value;  // the rest of the line, trimmed; empty for a bare flag
  bool operator==(const HeaderEntry&) const = default;
};

struct ParsedScript {
  bool hasHeader = false;  // false: a plain script of events (older scripts, hand-written ones)
  std::vector<HeaderEntry> header;
  std::vector<ScriptEvent> events;
  std::optional<ScriptError> error;  // parsing stops at the first bad line
};

ParsedScript ParseInputScript(std::string_view text);
std::string FormatScriptEvent(const ScriptEvent& event);

class Input;

// Feeds a parsed script into an Input at the frames it names.
class ScriptPlayer {
 public:
  explicit ScriptPlayer(std::vector<ScriptEvent> events) : events_(std::move(events)) {}
  void Feed(Input& input, uint64_t frame);
  bool Finished() const { return next_ >= events_.size(); }
  uint64_t LastFrame() const { return events_.empty() ? 0 : events_.back().frame; }

 private:
  std::vector<ScriptEvent> events_;
  size_t next_ = 0;
};

// Appends every event it is given to a script file as it happens, after a
// header; the header's "frames" line is filled in when the session ends.
class ScriptRecorder {
 public:
  // False when the file cannot be created or its header not written. `header` lines are "KEY VALUE".
  bool Open(const std::filesystem::path& file, const std::vector<std::string>& header = {});
  // A line could not be written since Open.
  bool Failed() const { return failed_ || (out_.is_open() && !out_); }
  void Write(const ScriptEvent& event);
  // Writes the frame the session ended on into the header and closes the file.
  // A session that dies first leaves "frames 0": its events are all there, its end is not known.
  void Finish(uint64_t frames);
  bool IsOpen() const { return out_.is_open(); }

 private:
  bool failed_ = false;
  std::ofstream out_;
  std::streampos framesAt_ = -1;
};

}  // namespace engine
