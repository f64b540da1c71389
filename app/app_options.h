// The parsed command line, in one struct the app reads (the game gets its own options from it).
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/input/input_script.h"
#include "engine/platform/renderer_choice.h"

namespace popfall {

struct ScreenshotRequest {
  std::filesystem::path file;
  std::optional<uint64_t> frame;  // none: the last frame of the run
};

// Where a recording was made, from its header; a replay checks it against its own start.
struct RecordingOrigin {
  std::string version;  // the program version that recorded it
  std::string data;     // fingerprint of the game data it ran on
  bool fresh = false;   // it started on an empty save
  bool operator==(const RecordingOrigin&) const = default;
};

// Flags are declared once, in the app's command-line table; a new flag adds a
// field here and a line there.
struct AppOptions {
  bool headless = false;
  bool play = false;  // --play: straight into an endless round, no menus
  bool skipIntro = false;  // --skip-intro: no logos at start-up (the agreement still shows when due)
  std::optional<uint64_t> frames;  // stop after this many frames
  uint64_t seed = 1;
  bool seedGiven = false;
  int width = 0, height = 0;       // surface (headless) or initial window size
  std::optional<std::filesystem::path> inputFile;
  std::vector<engine::ScriptEvent> inputScript;  // already parsed from inputFile
  std::optional<RecordingOrigin> inputOrigin;  // the script had a recording header
  std::string inputNote;  // the log line saying what came from that header
  // The game's clock when the recorded session started (from its header).
  std::optional<double> sessionClock;
  // --replay: the script alone drives the session (no bot), on a save in memory.
  bool replay = false;
  std::optional<std::filesystem::path> recordFile;
  std::vector<ScreenshotRequest> screenshots;
  std::filesystem::path dataDir;
  bool dataDirGiven = false;  // --data-dir named it: a test directory, never the player's own
  std::optional<std::string> resourcesDir;
  bool renderAll = false;
  engine::RendererChoice renderer = engine::RendererChoice::Auto;
  bool fresh = false;
  bool skipTutorial = false;  // mark the tutorial done for a fresh player (testers, bots)
  std::optional<std::string> language;
  std::optional<std::filesystem::path> configFile;
  std::string logLevel = "info";
  std::optional<std::filesystem::path> traceFile;
  std::optional<std::filesystem::path> dumpStateFile;
  bool autoplay = false;           // the bot plays through the pointer
  bool autoplayChallenge = false;  // --autoplay=challenge: the bot walks the challenge map in order
  bool autoplaySpend = false;      // the bot spends its tokens on unlocks and upgrades through the screens
  std::optional<std::string> kit;  // start rounds on this kit alone
  std::optional<std::string> showPanel;  // open this panel for screenshots (in the menus or over a sample round)
  std::optional<std::string> challenge;  // play every round on this challenge level ("C01L03")
  std::optional<std::string> character;  // equip this unlocked character (a name checked by the game)
  double clockOffsetSeconds = 0;         // shifts the game's local clock; test data directories only
  // --grant: (inventory item number, amount) added to the save at start; test data directories only.
  std::vector<std::pair<int, std::int32_t>> grants;
};

}  // namespace popfall
