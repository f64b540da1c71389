// A character manager on the shipped character table over a save store that
// outlives "launches", with a clock the test moves by hand and the trace watched.
#pragma once

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/core/read_file.h"
#include "engine/engine.h"
#include "engine/scene/game_object.h"
#include "engine/store/memory_store.h"
#include "game/progression/character_manager.h"
#include "game/progression/inventory_manager.h"
#include "game/services/local_clock.h"
#include "game/services/save_handler.h"
#include "game/services/save_keys.h"

namespace popfall::testing {

inline CharacterCatalogue ShippedCatalogue() {
  const auto text = engine::ReadWholeFile(std::string(POPFALL_SOURCE_RESOURCES) + "/CSVs/Characters.csv");
  return CharacterCatalogue::FromText(text.value_or(""), "CSVs/Characters");
}

// Plain, so a forked child can make one of its own.
struct EconomyRig {
  // Some local date in year 2026, in seconds since year one.
  double now = 63900000000.0;
  std::shared_ptr<engine::KeyValueStore> store;
  std::unique_ptr<engine::Engine> engine;
  CharacterManager* characters = nullptr;
  std::vector<nlohmann::json> events;

  explicit EconomyRig(std::shared_ptr<engine::KeyValueStore> saveStore = std::make_shared<engine::MemoryStore>(),
                      bool tutorialComplete = true)
      : store(std::move(saveStore)) {
    if (tutorialComplete) store->SetInt(StaticStrings::SaveKeys::FTUEFinishedAll, 1);
    Launch();
  }
  ~EconomyRig() {
    engine.reset();
    SaveHandler::ResetForTests();
  }

  // A new run of the game on the same store: whatever was never flushed is gone.
  CharacterManager& Launch() {
    engine.reset();
    SaveHandler::ResetForTests();
    SaveHandler::UseStore(store);
    SaveHandler::SetTutorialProbe([] { return TutorialPresence::Present; });
    engine = std::make_unique<engine::Engine>();
    engine->Service<LocalClock>().SetSource([this] { return now; });
    engine->trace().SetListener([this](const nlohmann::json& line) { events.push_back(line); });
    characters = engine->world().CreateObject("CharacterManager")->AddComponent<CharacterManager>();
    characters->InitWith(ShippedCatalogue());
    return *characters;
  }

  InventoryManager& Inventory() { return InventoryManager::Of(*engine); }
  void GiveTokens(std::int32_t tokens) { Inventory().AddItem(InventoryItems::Tokens, tokens, true, "test"); }

  std::vector<nlohmann::json> Events(const std::string& name) const {
    std::vector<nlohmann::json> found;
    for (const auto& e : events)
      if (e.value("ev", "") == name) found.push_back(e);
    return found;
  }
};

struct EconomyFixture : ::testing::Test, EconomyRig {};

}  // namespace popfall::testing
