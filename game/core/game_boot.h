// The game's entry for the application: art makers, tuning, the game scene.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "game/services/remote_config.h"
#include "game/startup/start_up_scenes.h"

namespace engine {
class Engine;
class KeyValueStore;
}  // namespace engine

namespace popfall {

struct GameOptions {
  // The save store (OpenSaveStore); null keeps the save handler's store as it is.
  std::shared_ptr<engine::KeyValueStore> store;
  // Where analytics.jsonl goes (the save's directory); empty: events are only logged.
  std::filesystem::path dataDir;
  // A --config file whose members override the shipped remote settings.
  std::optional<ConfigText> config;
  // Marks the tutorial done in the save (testers and bots), so progress flushes from the first round.
  bool skipTutorial = false;
  // --lang: a language code used for this run instead of the stored choice.
  std::optional<std::string> language;
  // --character: equip this character, which must be unlocked in the save.
  std::optional<std::string> character;
  // --clock-offset: seconds added to the game's local clock.
  double clockOffsetSeconds = 0;
  // --play, --challenge, --show-panel of a round screen: straight into a round at the end of loading, no menus.
  bool playAtOnce = false;
  // A plain launch: the start-up scenes (logos, agreement, interlude) before the game scene.
  std::optional<StartUpOptions> startUp;
  // --show-panel: open this panel for screenshots (a menu screen in the menus, the rest over a sample round).
  std::optional<std::string> showPanel;
  // --kit: every round starts on this kit alone (a resource name, "Kits/" prepended when missing).
  std::string forcedKit;
  // --challenge: every round plays this level (chapter, level; from 0).
  std::optional<std::pair<int, int>> forcedChallenge;
};

// Registers the generated art, reads the tuning files from the engine's
// resources, registers the scene "Game" and loads it at once. A malformed
// tuning file or data table throws popfall::DataError (what() names the file,
// line and what was expected); the application reports it and exits. So
// does a --character that names no character or one not unlocked.
void BuildGame(engine::Engine& engine, const GameOptions& options);

// The application is closing (window closed, last frame reached): a round in
// progress keeps its bests and whatever is pending reaches the disk. Call
// before the game scene is torn down.
void QuitGame();

}  // namespace popfall
