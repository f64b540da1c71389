// Recordings that carry their session: the header --record writes, and how --input and --replay apply it.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "engine/input/input_script.h"
#include "app/app_options.h"

namespace popfall {

// What a recording's header says about the session it came from.
struct RecordingHeader {
  std::optional<uint64_t> seed;
  std::optional<std::pair<int, int>> size;
  std::optional<std::string> kit;
  std::optional<std::string> challenge;  // the level every round played ("C01L03"); never with kit
  std::optional<std::string> lang;
  std::optional<std::string> character;
  std::optional<double> clock;  // the game's local clock when the session started, in seconds
  bool skipTutorial = false;
  std::optional<uint64_t> frames;  // the frame the session ended on; absent or 0 when it never finished
  RecordingOrigin origin;
  bool play = false;  // made with --play: straight into rounds
  bool operator==(const RecordingHeader&) const = default;
};

// WIDTHxHEIGHT with both sides between 16 and 8192 (--size and the header).
std::optional<std::pair<int, int>> ParseSurfaceSize(std::string_view text);

// Reads the entries of a parsed script's header; an unknown key or a bad value is a ScriptError with its line.
std::variant<RecordingHeader, engine::ScriptError> ReadRecordingHeader(const std::vector<engine::HeaderEntry>& entries);

// The header lines --record writes for a session with these options, seed and
// starting clock (all but the "frames" line, which the recorder fills in at the end).
std::vector<std::string> RecordingHeaderLines(const AppOptions& options, uint64_t seed, double clock,
                                              const std::string& dataFingerprint);

// Which of the header's settings the command line gave itself.
struct GivenOnCommandLine {
  bool seed = false, size = false, kit = false, lang = false, character = false, frames = false, challenge = false;
};

// Lays the header under the command line: a setting the command line gave
// stays, the rest come from the header. Returns the one log line that says
// which came from where.
std::string ApplyRecordingHeader(const RecordingHeader& header, const GivenOnCommandLine& given,
                                 const std::filesystem::path& file, AppOptions& options);

// A fingerprint of every file under the resource root (names and contents),
// so a replay can say when the game data differs from the recording's.
std::string DataFingerprint(const std::filesystem::path& resourceRoot);

// Warnings for a recording made by another version, on other data or on a
// save that was not fresh: the replay runs, but it may part from the session.
std::vector<std::string> OriginWarnings(const RecordingOrigin& recorded, const std::string& dataNow, bool replay);

}  // namespace popfall
